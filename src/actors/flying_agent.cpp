/*
 * Drives a unit through its path states each update. A blocked path is followed to its end; there
 * the navigation agent is switched off and PushThrough moves the transform itself until the mesh
 * is found below again.
 */
#include "actors/flying_agent.h"

#include "platform/nav/nav_mesh.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

void FlyingAgent::PathUpdate() {
    switch (state) {
        case State::OnCompletePath:
            OnCompletePathUpdate();
            break;
        case State::OnPartialPath:
            OnPartialPathUpdate();
            break;
        case State::PushingThrough:
            PushThrough();
            break;
        case State::Attacking:
        case State::PathComplete:
            break;
    }
}

void FlyingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        state = State::OnCompletePath;
        return;
    }
    if (!isAtDestination()) return;
    if (Platform::NavAgent* nav = m_NavAgent.Get()) nav->SetEnabled(false);
    m_CurrentWaitTime = m_WaitTime;
    state = State::PushingThrough;
}

void FlyingAgent::PushThrough() {
    const float dt = Platform::Time::deltaTime();
    m_CurrentWaitTime -= dt;
    Platform::Transform* t = transform();
    t->LookAt(m_Destination, Platform::Math::Up());
    Platform::NavAgent* nav = m_NavAgent.Get();
    // Without a navigation agent the speed is 0 and the unit only turns.
    const float speed = nav ? nav->speed : 0.0f;
    t->SetPosition(t->position() + t->forward() * (speed * dt));
    // The mesh is probed only when the wait runs out: a wait of 1 s with frames of 0.25 s probes
    // on the fourth.
    if (m_CurrentWaitTime > 0.0f) return;
    Platform::NavMeshHit meshHit;
    if (Platform::NavMesh::Raycast(t->position() + Platform::Math::Up(), Platform::Vector3(0, -1, 0), meshHit,
                                   areaMask())) {
        // The agent must be on again before it is given a destination. The new path may itself be
        // blocked, hence the choice of state.
        if (nav) nav->SetEnabled(true);
        NavigateTo(m_Destination);
        state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    } else {
        m_CurrentWaitTime = m_WaitTime;
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::FlyingAgent) {
    type.Base<Rampart::Agent>().Field("m_WaitTime", &Self::m_WaitTime);
}

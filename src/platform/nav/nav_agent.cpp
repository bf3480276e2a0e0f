/*
 * Passes a component's navigation requests to the world's NavigationSystem and reads results back
 * from the agent's Detour crowd record. Enabling registers the agent and disabling unregisters it.
 * Without a system, queries return neutral values: zero distance or velocity, or the transform's
 * own position.
 */
#include "platform/nav/nav_agent.h"

#include <DetourCrowd.h>

#include "platform/nav/navigation_system.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

void NavAgent::OnEnable() {
    if (World* w = world()) w->System<NavigationSystem>().RegisterAgent(*this);
}

void NavAgent::OnDisable() {
    if (m_system) m_system->UnregisterAgent(*this);
}

bool NavAgent::SetDestination(const Vector3& target) {
    // An unlisted agent looks the system up again from its current world, so a stale pointer is
    // not used; without a world this returns false.
    if (!m_system || m_listIndex < 0) {
        m_system = world() ? &world()->System<NavigationSystem>() : nullptr;
        if (m_system) return m_system->SetDestination(*this, target);
        return false;
    }
    return m_system->SetDestination(*this, target);
}

void NavAgent::ResetPath() {
    if (m_system) m_system->ResetPath(*this);
}

bool NavAgent::Warp(const Vector3& position) {
    return m_system && m_system->Warp(*this, position);
}

bool NavAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = m_system ? m_system->CrowdAgent(*this) : nullptr;
    // A record alone is not enough: the crowd keeps agents that found no polygon nearby, marked
    // invalid.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

float NavAgent::remainingDistance() const {
    return m_system ? m_system->RemainingDistance(*this) : 0.0f;
}

Vector3 NavAgent::velocity() const {
    const dtCrowdAgent* ag = m_system ? m_system->CrowdAgent(*this) : nullptr;
    return ag ? Vector3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vector3(0.0f);
}

Vector3 NavAgent::pathEndPosition() const {
    const dtCrowdAgent* ag = m_system ? m_system->CrowdAgent(*this) : nullptr;
    if (!ag || !m_hasDestination) return transform()->position();
    // For a partial path this is the closest point on the last polygon, not the requested
    // destination.
    const float* p = ag->corridor.getTarget();
    return Vector3(p[0], p[1], p[2]);
}

void NavAgent::GetPathCorners(std::vector<Vector3>& out) const {
    out.clear();
    if (m_system) m_system->GetPathCorners(*this, out);
}

}  // namespace Platform

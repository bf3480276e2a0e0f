/*
 * Gives a damageable object an aim point and measures its velocity from the distance that point
 * moves between physics steps.
 */
#include "actors/targetable.h"

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

Platform::Transform* Targetable::targetableTransform() const {
    Platform::Transform* t = targetTransform.Get();
    return t ? t : transform();
}

Platform::Vector3 Targetable::position() const {
    return targetableTransform()->position();
}

void Targetable::OnCreate() {
    // The base is set up first; then both samples start at the real position, so the first step
    // measures no jump from the origin.
    DamageableBehaviour::OnCreate();
    ResetPositionData();
}

void Targetable::OnFixedUpdate() {
    m_CurrentPosition = position();
    // Moving 0.1 m in a 0.02 s step gives 5 m/s.
    SetVelocity((m_CurrentPosition - m_PreviousPosition) / Platform::Time::fixedDeltaTime());
    m_PreviousPosition = m_CurrentPosition;
}

void Targetable::ResetPositionData() {
    m_CurrentPosition = m_PreviousPosition = position();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Targetable) {
    type.Base<Rampart::DamageableBehaviour>().Field("targetTransform", &Self::targetTransform);
}

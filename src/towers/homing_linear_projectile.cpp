/*
 * Steers a fired missile at a live target. The target must be set before firing, since Fire aborts
 * without one; each frame then turns the missile and its velocity, while the fixed update samples
 * the target's velocity for leading. When the target is removed or the missile is disabled, the
 * reference is dropped together with its subscription.
 */
#include "towers/homing_linear_projectile.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "towers/ballistics.h"

namespace Rampart {

namespace Math = Platform::Math;
using Platform::Vector3;

void HomingLinearProjectile::SetHomingTarget(Targetable* target) {
    DropTarget();
    m_HomingTarget = target;
}

void HomingLinearProjectile::Fire(const Vector3& firingVector) {
    Targetable* target = m_HomingTarget.Get();
    if (!target) {
        Platform::Log::Error("Homing target has not been specified. Aborting fire.");
        return;
    }
    // Subscribed only at firing, so a target that is set but not fired at holds no callback.
    target->removed.Subscribe(this, &HomingLinearProjectile::OnTargetDied);
    LinearProjectile::Fire(firingVector);
}

void HomingLinearProjectile::OnFixedUpdate() {
    if (Targetable* target = m_HomingTarget.Get()) m_TargetVelocity = target->velocity();
}

void HomingLinearProjectile::HomingUpdate() {
    const Vector3 velocity = currentVelocity();
    // Without a target the missile flies on, facing its velocity, and no longer accelerates.
    if (!m_HomingTarget.Get()) {
        if (Math::SqrMagnitude(velocity) > 0.0f) transform()->SetRotation(Math::LookRotation(velocity));
        return;
    }
    const Vector3 heading = GetHeading();
    // A zero heading gives no direction to look along, so the old rotation stays.
    if (Math::SqrMagnitude(heading) > 0.0f) transform()->SetRotation(Math::LookRotation(heading));
    // The speed was read before the turn: a missile moving at 10 along x and turned to z still
    // moves at 10.
    SetVelocity(transform()->forward() * Math::Magnitude(velocity));
    Accelerate();
}

void HomingLinearProjectile::OnUpdate() {
    if (!m_Fired) return;
    HomingUpdate();
}

Vector3 HomingLinearProjectile::GetHeading() const {
    Targetable* target = m_HomingTarget.Get();
    if (!target) return Vector3(0.0f);
    const Vector3 own = transform()->position();
    Vector3 aim = target->position();
    if (leadTarget)
        aim = Ballistics::CalculateLinearLeadingTargetPoint(
            own, aim, m_TargetVelocity, Math::Magnitude(currentVelocity()), acceleration, leadingPrecision);
    return Math::Normalize(aim - own);
}

void HomingLinearProjectile::OnTargetDied(DamageableBehaviour* target) {
    target->removed.Unsubscribe(this, &HomingLinearProjectile::OnTargetDied);
    // A report from another target must not clear the current one.
    if (m_HomingTarget.Get() == target) m_HomingTarget.Reset();
}

void HomingLinearProjectile::DropTarget() {
    if (Targetable* target = m_HomingTarget.Get())
        target->removed.Unsubscribe(this, &HomingLinearProjectile::OnTargetDied);
    m_HomingTarget.Reset();
}

void HomingLinearProjectile::OnDisable() {
    // Back in the pool: the next launch brings its own target.
    DropTarget();
    // Keeps OnUpdate from steering until the next Fire.
    m_Fired = false;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HomingLinearProjectile) {
    type.Base<Rampart::LinearProjectile>()
        .Field("leadingPrecision", &Self::leadingPrecision)
        .Field("leadTarget", &Self::leadTarget);
}

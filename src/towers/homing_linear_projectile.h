#pragma once

#include "actors/targetable.h"
#include "towers/linear_projectile.h"

namespace Rampart {

// A missile that turns its velocity towards its target every frame, keeping its speed.
class HomingLinearProjectile : public LinearProjectile {
public:
    int leadingPrecision = 2;
    bool leadTarget = false;

    void SetHomingTarget(Targetable* target);
    Targetable* homingTarget() const { return m_HomingTarget.Get(); }
    Platform::Vector3 GetHeading() const;
    void OnTargetDied(DamageableBehaviour* target);

    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDisable() override;

protected:
    void Fire(const Platform::Vector3& firingVector) override;
    void HomingUpdate();
    void DropTarget();

    Platform::Ref<Targetable> m_HomingTarget;
    Platform::Vector3 m_TargetVelocity{0.0f};
};

}  // namespace Rampart

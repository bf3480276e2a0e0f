/*
 * Declares a projectile launched by point, direction or velocity, with each launch passing through
 * one protected virtual Fire. Subclasses override Fire to check or extend a launch and share the
 * velocity helpers.
 */
#pragma once

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "towers/projectile.h"

namespace Rampart {

// A straight shot that may speed up along its heading.
class LinearProjectile : public Platform::Component, public IProjectile {
public:
    float acceleration = 0.0f;
    // FireAtVelocity overwrites this, and FireInDirection does so when it is near zero.
    float startSpeed = 10.0f;
    Platform::Event<> fired;

    Platform::Event<>& firedEvent() override { return fired; }
    void FireAtPoint(const Platform::Vector3& startPoint, const Platform::Vector3& targetPoint) override;
    void FireInDirection(const Platform::Vector3& startPoint, const Platform::Vector3& fireVector) override;
    void FireAtVelocity(const Platform::Vector3& startPoint, const Platform::Vector3& fireVelocity) override;

    void OnCreate() override;
    void OnUpdate() override;
    bool isFired() const { return m_Fired; }

protected:
    virtual void Fire(const Platform::Vector3& firingVector);
    Platform::Vector3 currentVelocity() const;
    void SetVelocity(const Platform::Vector3& velocity);
    void Accelerate();

    // OnUpdate does nothing until Fire sets this.
    bool m_Fired = false;
    // Found in OnCreate; without a body the velocity reads as zero and setting it has no effect.
    Platform::Ref<Platform::RigidBody> m_Rigidbody;
};

}  // namespace Rampart

#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "towers/ballistic_arc_height.h"
#include "towers/ballistic_fire_mode.h"
#include "towers/projectile.h"

namespace Rampart {

// A shell under gravity, aimed by a fixed speed or a fixed angle. Right after launch it passes
// through the colliders it was told to ignore, so that it clears the ground at its muzzle.
class BallisticProjectile : public Platform::Component, public IProjectile {
public:
    BallisticArcHeight arcPreference = BallisticArcHeight::PreferLow;
    BallisticFireMode fireMode = BallisticFireMode::UseLaunchSpeed;
    float firingAngle = 45.0f;
    float startSpeed = 10.0f;
    float collisionIgnoreTime = 0.35f;
    Platform::Event<> fired;

    Platform::Event<>& firedEvent() override { return fired; }
    void FireAtPoint(const Platform::Vector3& startPoint, const Platform::Vector3& targetPoint) override;
    void FireInDirection(const Platform::Vector3& startPoint, const Platform::Vector3& fireVector) override;
    void FireAtVelocity(const Platform::Vector3& startPoint, const Platform::Vector3& fireVelocity) override;
    void IgnoreCollision(const std::vector<Platform::Ref<Platform::Collider>>& colliders);

    void OnCreate() override;
    void OnUpdate() override;

    bool isIgnoringCollisions() const { return m_IgnoringCollsions; }

protected:
    virtual void Fire(const Platform::Vector3& firingVector);
    void StopIgnoring();

    bool m_Fired = false;
    bool m_IgnoringCollsions = false;
    float m_CollisionIgnoreCount = 0.0f;
    Platform::Ref<Platform::RigidBody> m_Rigidbody;
    std::vector<Platform::Ref<Platform::Collider>> m_CollidersIgnoring;
    std::vector<Platform::Ref<Platform::Collider>> m_Colliders;
};

}  // namespace Rampart

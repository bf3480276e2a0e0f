#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

namespace PhysicsInternal {
class Simulation;
struct BodyState;
}  // namespace PhysicsInternal

enum class ForceMode {
    Force,          // newtons, over the step
    Acceleration,   // metres per second squared, over the step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange  // metres per second, at once, whatever the mass
};

// Moves its object and the colliders under it. A dynamic body simulates with the first enabled,
// solid, non-mesh collider on its own object (without one it is a point mass) and writes its
// placement back to the transform after each step; its other colliders follow the transform. A
// kinematic body follows its transform and pushes dynamic bodies; its velocity is measured from
// its motion. Small fast bodies use continuous collision detection against solid colliders.
// Angular quantities are in radians per second.
class RigidBody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    // Fraction of the velocity lost per second, 0..1.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularSpeed = 7.0f;
    bool continuousCollision = true;

    RigidBody();
    ~RigidBody() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    // Limited to maxAngularSpeed.
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Ignored by kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // True while physics moves this body (dynamic, enabled, on an active object).
    bool isSimulated() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsInternal::Simulation;
    std::unique_ptr<PhysicsInternal::BodyState> m_state;
};

}  // namespace Platform

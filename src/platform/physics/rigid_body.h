#pragma once

#include "platform/physics/body_state.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

namespace PhysicsInternal {
class Simulation;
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
class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Above zero.
    float mass() const { return m_mass; }
    void SetMass(float mass);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    // Fraction of the velocity lost per second, 0..1.
    float linearDamping() const { return m_linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return m_angularDamping; }
    void SetAngularDamping(float damping);
    // At least zero.
    float maxAngularSpeed() const { return m_maxAngularSpeed; }
    void SetMaxAngularSpeed(float speed);
    bool continuousCollision() const { return m_continuousCollision; }
    void SetContinuousCollision(bool continuous);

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
    void SettingsChanged(bool kinematicChanged);

    float m_mass = 1.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.05f;
    float m_maxAngularSpeed = 7.0f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_continuousCollision = true;
    PhysicsInternal::BodyState m_state;
};

}  // namespace Platform

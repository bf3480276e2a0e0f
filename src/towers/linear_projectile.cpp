/*
 * Moves a projectile through its rigid body. The three launch methods place the object first and
 * then hand a velocity to the virtual Fire, which a subclass may guard or extend. From then on
 * each update adds acceleration along the object's forward axis.
 */
#include "towers/linear_projectile.h"

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "towers/ballistics.h"

namespace Rampart {

namespace Math = Platform::Math;
using Platform::Vector3;

void LinearProjectile::OnCreate() {
    m_Rigidbody = sceneObject()->Get<Platform::RigidBody>();
}

void LinearProjectile::FireAtPoint(const Vector3& startPoint, const Vector3& targetPoint) {
    transform()->SetPosition(startPoint);
    Fire(Ballistics::CalculateLinearFireVector(startPoint, targetPoint, startSpeed));
}

void LinearProjectile::FireInDirection(const Vector3& startPoint, const Vector3& fireVector) {
    transform()->SetPosition(startPoint);
    // A zero speed would scale the direction to nothing and leave Fire no heading to face. The
    // small replacement stays in startSpeed afterwards.
    if (std::fabs(startSpeed) < Math::kEpsilon) startSpeed = 0.001f;
    Fire(Math::Normalize(fireVector) * startSpeed);
}

void LinearProjectile::FireAtVelocity(const Vector3& startPoint, const Vector3& fireVelocity) {
    transform()->SetPosition(startPoint);
    // Keeps startSpeed in step with the given velocity: (3, 0, 4) sets it to 5.
    startSpeed = Math::Magnitude(fireVelocity);
    Fire(fireVelocity);
}

void LinearProjectile::Fire(const Vector3& firingVector) {
    m_Fired = true;
    if (Math::SqrMagnitude(firingVector) > 0.0f) transform()->SetRotation(Math::LookRotation(firingVector));
    SetVelocity(firingVector);
    // Raised last, so listeners find the position, rotation and velocity already set.
    fired.Raise();
}

Vector3 LinearProjectile::currentVelocity() const {
    Platform::RigidBody* body = m_Rigidbody.Get();
    return body ? body->velocity() : Vector3(0.0f);
}

void LinearProjectile::SetVelocity(const Vector3& velocity) {
    if (Platform::RigidBody* body = m_Rigidbody.Get()) body->SetVelocity(velocity);
}

void LinearProjectile::Accelerate() {
    if (std::fabs(acceleration) < Math::kEpsilon) return;
    // An acceleration of 5 over a 0.02 s frame adds 0.1 along forward.
    SetVelocity(currentVelocity() + transform()->forward() * (acceleration * Platform::Time::deltaTime()));
}

void LinearProjectile::OnUpdate() {
    if (!m_Fired) return;
    Accelerate();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LinearProjectile) {
    type.Field("acceleration", &Self::acceleration).Field("startSpeed", &Self::startSpeed);
}

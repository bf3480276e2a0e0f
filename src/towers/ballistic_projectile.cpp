/*
 * Launches a shell and steers its look in flight. The three public firing methods place the shell,
 * settle its velocity and end in Fire, which hands that velocity to the rigid body and raises the
 * event. From then on physics moves the shell, while OnUpdate turns its nose along the path and
 * counts down the spell during which chosen colliders are ignored. IgnoreCollision belongs after a
 * firing call, since Fire clears the list that StopIgnoring later works through.
 */
#include "towers/ballistic_projectile.h"

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/scene/errors.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "towers/ballistics.h"

namespace Rampart {

namespace Math = Platform::Math;
using Platform::Vector3;

void BallisticProjectile::OnCreate() {
    m_Rigidbody = sceneObject()->Get<Platform::RigidBody>();
    // Ignoring is set between pairs of colliders, so the shell's own ones, children included, are
    // gathered once here for IgnoreCollision and StopIgnoring to loop over.
    std::vector<Platform::Collider*> own;
    sceneObject()->GetAllInChildren(own, true);
    m_Colliders.assign(own.begin(), own.end());
    m_CollidersIgnoring.reserve(16);
}

void BallisticProjectile::FireAtPoint(const Vector3& startPoint, const Vector3& targetPoint) {
    transform()->SetPosition(startPoint);
    const float g = Ballistics::WorldGravity();
    Vector3 vector(0.0f);
    // The mode says which field is input and which is output: a fixed speed overwrites
    // firingAngle, a fixed angle overwrites startSpeed, so both fields describe the shot just
    // fired.
    switch (fireMode) {
        case BallisticFireMode::UseLaunchSpeed:
            vector = Ballistics::CalculateBallisticFireVectorFromVelocity(startPoint, targetPoint, startSpeed,
                                                                          arcPreference, g);
            firingAngle = Ballistics::CalculateBallisticFireAngle(startPoint, targetPoint, startSpeed,
                                                                  arcPreference, g);
            break;
        case BallisticFireMode::UseLaunchAngle:
            vector =
                Ballistics::CalculateBallisticFireVectorFromAngle(startPoint, targetPoint, firingAngle, g);
            startSpeed = Math::Magnitude(vector);
            break;
        default:
            throw Platform::ArgumentOutOfRangeError("Unknown ballistic fire mode", "fireMode");
    }
    Fire(vector);
}

void BallisticProjectile::FireInDirection(const Vector3& startPoint, const Vector3& fireVector) {
    transform()->SetPosition(startPoint);
    // Only the direction of the given vector counts here; its length is replaced by startSpeed.
    // FireAtVelocity does the reverse and takes its speed from the vector.
    Fire(Math::Normalize(fireVector) * startSpeed);
}

void BallisticProjectile::FireAtVelocity(const Vector3& startPoint, const Vector3& fireVelocity) {
    transform()->SetPosition(startPoint);
    startSpeed = Math::Magnitude(fireVelocity);
    Fire(fireVelocity);
}

void BallisticProjectile::Fire(const Vector3& firingVector) {
    // A zero vector has no direction to look along, so the shell then keeps its present rotation.
    if (Math::SqrMagnitude(firingVector) > 0.0f) transform()->SetRotation(Math::LookRotation(firingVector));
    if (Platform::RigidBody* body = m_Rigidbody.Get()) body->SetVelocity(firingVector);
    m_Fired = true;
    m_CollidersIgnoring.clear();
    fired.Raise();
}

void BallisticProjectile::IgnoreCollision(const std::vector<Platform::Ref<Platform::Collider>>& colliders) {
    if (collisionIgnoreTime <= 0.0f) return;
    m_IgnoringCollsions = true;
    // A further call restarts the countdown for all the colliders on the list, not just for the
    // new ones.
    m_CollisionIgnoreCount = 0.0f;
    for (const auto& ref : colliders) {
        Platform::Collider* other = ref.Get();
        if (!other) continue;
        if (std::find(m_CollidersIgnoring.begin(), m_CollidersIgnoring.end(), ref) !=
            m_CollidersIgnoring.end())
            continue;
        for (const auto& own : m_Colliders)
            if (Platform::Collider* mine = own.Get()) Platform::Physics::IgnoreCollision(other, mine, true);
        m_CollidersIgnoring.push_back(ref);
    }
}

void BallisticProjectile::StopIgnoring() {
    m_IgnoringCollsions = false;
    for (const auto& ref : m_CollidersIgnoring) {
        Platform::Collider* other = ref.Get();
        if (!other) continue;
        for (const auto& own : m_Colliders)
            if (Platform::Collider* mine = own.Get()) Platform::Physics::IgnoreCollision(other, mine, false);
    }
    m_CollidersIgnoring.clear();
}

void BallisticProjectile::OnUpdate() {
    if (!m_Fired) return;
    if (m_IgnoringCollsions) {
        // With the default 0.35 seconds and frames of 0.1, the count runs 0.1, 0.2, 0.3, 0.4, and
        // collisions come back on the fourth frame.
        m_CollisionIgnoreCount += Platform::Time::deltaTime();
        if (m_CollisionIgnoreCount >= collisionIgnoreTime) StopIgnoring();
    }
    if (Platform::RigidBody* body = m_Rigidbody.Get()) {
        const Vector3 velocity = body->velocity();
        if (Math::SqrMagnitude(velocity) > 0.0f) transform()->SetRotation(Math::LookRotation(velocity));
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::BallisticProjectile) {
    type.Field("arcPreference", &Self::arcPreference)
        .Field("fireMode", &Self::fireMode)
        .Field("firingAngle", &Self::firingAngle)
        .Field("startSpeed", &Self::startSpeed)
        .Field("collisionIgnoreTime", &Self::collisionIgnoreTime);
}

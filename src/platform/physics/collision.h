#pragma once

#include <array>

#include "platform/scene/math.h"

namespace Platform {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

// One point where two colliders touch, seen from the receiving collider.
struct ContactPoint {
    Vector3 point{0.0f};
    // Points from the other collider towards this one.
    Vector3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives. The pointers are valid during the call only; keep a Ref to
// hold on to a collider.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // the receiving object's collider
    RigidBody* rigidBody = nullptr;    // the other collider's rigid body, if any
    // This collider's velocity minus the other's, as they were before the step.
    Vector3 relativeVelocity{0.0f};
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    SceneObject* sceneObject() const;
    Transform* transform() const;
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace Platform

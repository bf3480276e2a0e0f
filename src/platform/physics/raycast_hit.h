#pragma once

#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class Collider;
class RigidBody;
class Transform;

// The nearest hit of a ray or sphere cast.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    // Along the cast, from its origin (for a sphere cast, how far the centre travelled).
    float distance = 0.0f;
    // Triangle of a mesh collider (its corners are indices[3t], [3t + 1], [3t + 2]); -1 otherwise.
    int triangleIndex = -1;
    Ref<Collider> collider;

    RigidBody* rigidBody() const;
    Transform* transform() const;
};

// Whether a query reports trigger colliders.
enum class TriggerQuery {
    Default,  // as the physics world's queriesHitTriggers says
    Ignore,
    Include
};

}  // namespace Platform

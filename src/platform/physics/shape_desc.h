#pragma once

#include <cstring>
#include <memory>

#include "platform/physics/collision_mesh.h"
#include "platform/scene/math.h"

namespace Platform::PhysicsInternal {

// Field comparison that also sees a NaN as equal to itself.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

// What a collider's fields and its object's scale ask of the collision shape, in world units.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};       // local offset of the shape, before the object's scale
    Vector3 halfExtents{0.0f};  // box
    float radius = 0.0f;        // sphere, capsule
    float straight = 0.0f;      // capsule: length of the part between the two caps
    int axis = 1;               // capsule: 0 = x, 1 = y, 2 = z
    Vector3 meshScale{1.0f};    // mesh: signed scale of the vertices
    std::shared_ptr<const CollisionMesh> mesh;

    // Half of the smallest extent: how far the shape reaches from its centre at least.
    float MinimumReach() const;
    bool SameShape(const ShapeDesc& other) const;
};

}  // namespace Platform::PhysicsInternal

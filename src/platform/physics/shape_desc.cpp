/*
 * Measures and compares shape descriptions by the fields their kind uses, so values left in the
 * others don't count.
 */
#include "platform/physics/shape_desc.h"

#include <algorithm>

namespace Platform::PhysicsInternal {

float ShapeDesc::MinimumReach() const {
    switch (kind) {
        case ShapeKind::Box:
            // Half extents of 2, 0.5 and 1 give 0.5.
            return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return radius;
        case ShapeKind::Mesh:
            return 0.0f;
    }
    return 0.0f;
}

// The centre is left out because the simulation applies it when placing the object, not in the
// shape.
bool ShapeDesc::SameShape(const ShapeDesc& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case ShapeKind::Box:
            return halfExtents == o.halfExtents;
        case ShapeKind::Sphere:
            return radius == o.radius;
        case ShapeKind::Capsule:
            return radius == o.radius && straight == o.straight && axis == o.axis;
        case ShapeKind::Mesh:
            // Meshes match by pointer: equal data in two mesh objects counts as different.
            return mesh == o.mesh && meshScale == o.meshScale;
    }
    return false;
}

}  // namespace Platform::PhysicsInternal

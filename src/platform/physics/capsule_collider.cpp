/*
 * Turns a capsule collider's fields and object scale into a radius and the straight length between
 * the caps, or refuses with a reason before touching out. Copies of the fields let FieldsChanged
 * tell whether they differ from those last kept.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_desc.h"

namespace Platform {

bool CapsuleCollider::DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                                    std::string& error) const {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) ||
        !std::isfinite(radius) || !std::isfinite(height)) {
        error = "the centre, radius and height of a capsule collider must be finite";
        return false;
    }
    if (radius <= 0.0f) {
        error = "a capsule collider needs a radius above zero";
        return false;
    }
    if (height < 0.0f) {
        error = "a capsule collider cannot have a negative height";
        return false;
    }
    // The axis indexes the scale below, so a value outside 0 to 2 must stop here.
    if (axis < 0 || axis > 2) {
        error = "the axis of a capsule collider must be 0 (x), 1 (y) or 2 (z)";
        return false;
    }
    const Vector3 s = glm::abs(scale);
    // The cross-section stays round, so the larger scale of the other two axes wins: axis 1 with
    // scale (1, 1, 3) turns radius 0.5 into 1.5.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    out.kind = PhysicsInternal::ShapeKind::Capsule;
    out.center = center;
    out.axis = axis;
    out.radius = radius * across;
    // Height 2 with radius 0.5 leaves 1 between the caps; height 0.5 would give -0.5, and is held
    // at 0, a sphere.
    out.straight = std::max(0.0f, height * s[axis] - 2.0f * out.radius);
    return true;
}

bool CapsuleCollider::FieldsChanged() const {
    using PhysicsInternal::SameBits;
    return !SameBits(center, m_keptCenter) || !SameBits(radius, m_keptRadius) ||
           !SameBits(height, m_keptHeight) || axis != m_keptAxis;
}

void CapsuleCollider::KeepFields() {
    m_keptCenter = center;
    m_keptRadius = radius;
    m_keptHeight = height;
    m_keptAxis = axis;
}

}  // namespace Platform

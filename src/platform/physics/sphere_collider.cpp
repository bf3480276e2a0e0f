/*
 * Turns a sphere's centre, radius and scale into a shape description, refusing unusable values
 * with a reason, and compares the fields with a kept copy to tell when they differ.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_desc.h"

namespace Platform {

bool SphereCollider::DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                                   std::string& error) const {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) ||
        !std::isfinite(radius)) {
        error = "the centre and radius of a sphere collider must be finite";
        return false;
    }
    if (radius <= 0.0f) {
        error = "a sphere collider needs a radius above zero";
        return false;
    }
    // Absolute values keep a mirrored axis from giving a negative radius: 0.5 under a scale of (1,
    // -3, 2) becomes 1.5.
    const Vector3 s = glm::abs(scale);
    out.kind = PhysicsInternal::ShapeKind::Sphere;
    out.center = center;
    out.radius = radius * std::max({s.x, s.y, s.z});
    return true;
}

bool SphereCollider::FieldsChanged() const {
    return !PhysicsInternal::SameBits(center, m_keptCenter) ||
           !PhysicsInternal::SameBits(radius, m_keptRadius);
}

void SphereCollider::KeepFields() {
    m_keptCenter = center;
    m_keptRadius = radius;
}

}  // namespace Platform

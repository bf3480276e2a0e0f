#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_desc.h"

namespace Platform {

bool SphereCollider::DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                                   std::string& error) const {
    if (!std::isfinite(m_center.x) || !std::isfinite(m_center.y) || !std::isfinite(m_center.z) ||
        !std::isfinite(m_radius)) {
        error = "the centre and radius of a sphere collider must be finite";
        return false;
    }
    if (m_radius <= 0.0f) {
        error = "a sphere collider needs a radius above zero";
        return false;
    }
    const Vector3 s = glm::abs(scale);
    out.kind = PhysicsInternal::ShapeKind::Sphere;
    out.center = m_center;
    out.radius = m_radius * std::max({s.x, s.y, s.z});
    return true;
}

void SphereCollider::SetCenter(const Vector3& center) {
    m_center = center;
    SettingsChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    SettingsChanged();
}

}  // namespace Platform

#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_desc.h"

namespace Platform {

bool CapsuleCollider::DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                                    std::string& error) const {
    if (!std::isfinite(m_center.x) || !std::isfinite(m_center.y) || !std::isfinite(m_center.z) ||
        !std::isfinite(m_radius) || !std::isfinite(m_height)) {
        error = "the centre, radius and height of a capsule collider must be finite";
        return false;
    }
    if (m_radius <= 0.0f) {
        error = "a capsule collider needs a radius above zero";
        return false;
    }
    if (m_height < 0.0f) {
        error = "a capsule collider cannot have a negative height";
        return false;
    }
    if (m_axis < 0 || m_axis > 2) {
        error = "the axis of a capsule collider must be 0 (x), 1 (y) or 2 (z)";
        return false;
    }
    const Vector3 s = glm::abs(scale);
    const float across = std::max(s[(m_axis + 1) % 3], s[(m_axis + 2) % 3]);
    out.kind = PhysicsInternal::ShapeKind::Capsule;
    out.center = m_center;
    out.axis = m_axis;
    out.radius = m_radius * across;
    out.straight = std::max(0.0f, m_height * s[m_axis] - 2.0f * out.radius);
    return true;
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_center = center;
    SettingsChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    SettingsChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    SettingsChanged();
}

void CapsuleCollider::SetAxis(int axis) {
    m_axis = axis;
    SettingsChanged();
}

}  // namespace Platform

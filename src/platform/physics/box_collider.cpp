#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/physics/shape_desc.h"

namespace Platform {

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool BoxCollider::DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                                std::string& error) const {
    if (!Finite(m_center) || !Finite(m_size)) {
        error = "the centre and size of a box collider must be finite";
        return false;
    }
    if (m_size.x < 0.0f || m_size.y < 0.0f || m_size.z < 0.0f) {
        error = "a box collider cannot have a negative size";
        return false;
    }
    const int positive = (m_size.x > 0.0f) + (m_size.y > 0.0f) + (m_size.z > 0.0f);
    if (positive < 2) {
        error = "a box collider needs at least two sizes above zero";
        return false;
    }
    out.kind = PhysicsInternal::ShapeKind::Box;
    out.center = m_center;
    out.halfExtents = 0.5f * m_size * glm::abs(scale);
    return true;
}

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    SettingsChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    SettingsChanged();
}

}  // namespace Platform

/*
 * Turns a box collider's centre, size and object scale into a shape description, or refuses with a
 * reason, and keeps copies of the fields to detect later changes. DescribeShape writes to out only
 * after its checks pass, so a refused box leaves it untouched.
 */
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
    if (!Finite(center) || !Finite(size)) {
        error = "the centre and size of a box collider must be finite";
        return false;
    }
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        error = "a box collider cannot have a negative size";
        return false;
    }
    // Sizes (2, 0, 3) count 2 and pass as a flat box; (2, 0, 0) counts 1 and is refused.
    const int positive = (size.x > 0.0f) + (size.y > 0.0f) + (size.z > 0.0f);
    if (positive < 2) {
        error = "a box collider needs at least two sizes above zero";
        return false;
    }
    out.kind = PhysicsInternal::ShapeKind::Box;
    out.center = center;
    // The absolute scale keeps a mirrored object's extents positive: size 2 at scale -3 gives 3.
    out.halfExtents = 0.5f * size * glm::abs(scale);
    return true;
}

bool BoxCollider::FieldsChanged() const {
    return !PhysicsInternal::SameBits(center, m_keptCenter) || !PhysicsInternal::SameBits(size, m_keptSize);
}

void BoxCollider::KeepFields() {
    m_keptCenter = center;
    m_keptSize = size;
}

}  // namespace Platform

#include "platform/render/bounds.h"

#include <cmath>

#include "platform/scene/reflection.h"

namespace Platform {

void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // The new half-size along each axis is the sum of the absolute matrix column contributions.
    Bounds out;
    out.center = Vector3(m * Vector4(center, 1.0f));
    for (int row = 0; row < 3; ++row) {
        out.extents[row] = std::fabs(m[0][row]) * extents.x + std::fabs(m[1][row]) * extents.y +
                           std::fabs(m[2][row]) * extents.z;
    }
    return out;
}

}  // namespace Platform

// A box is kept in content as its centre and half-size.
PLATFORM_REFLECT(Platform::Bounds) {
    type.Field("center", &Self::center).Field("extents", &Self::extents);
}

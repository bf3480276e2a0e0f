/*
 * Builds a triangle from three corners and stores its area, so later weighted draws need not work
 * it out again.
 */
#include "actors/triangle.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/reflection.h"

namespace Rampart {

Triangle::Triangle(const Platform::Vector3& a, const Platform::Vector3& b, const Platform::Vector3& c)
    : v0(a), v1(b), v2(c) {
    const float sideA = Platform::Math::Distance(v0, v1);
    const float sideB = Platform::Math::Distance(v1, v2);
    const float sideC = Platform::Math::Distance(v2, v0);
    // Half the perimeter: sides 3, 4 and 5 give 6, and the root of 6 * 3 * 2 * 1 is an area of 6.
    const float s = (sideA + sideB + sideC) * 0.5f;
    // Rounding can push a degenerate triangle's product just below 0.
    area = std::sqrt(std::max(0.0f, s * (s - sideA) * (s - sideB) * (s - sideC)));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Triangle) {
    type.Field("v0", &Self::v0).Field("v1", &Self::v1).Field("v2", &Self::v2).Field("area", &Self::area);
}

/*
 * Collects loose triangles, each accepted one adding three unshared vertices, three indices and
 * one area, with quads going through the same path as two triangles.
 */
#include "platform/nav/nav_geometry.h"

#include "platform/nav/nav_types.h"

namespace Platform {

namespace {
bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void NavGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
}

bool NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    // Tested before anything is stored, so a rejected triangle leaves the arrays in step.
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) return false;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    areas.push_back(static_cast<uint8_t>(Math::Clamp(area, 0, k_MaxAreas - 1)));
    return true;
}

// Splits along a-c; if only d is non-finite, this returns false but the first triangle stays
// stored.
bool NavGeometry::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int area) {
    const bool first = AddTriangle(a, b, c, area);
    const bool second = AddTriangle(a, c, d, area);
    return first && second;
}

}  // namespace Platform

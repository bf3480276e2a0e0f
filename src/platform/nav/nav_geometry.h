#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/math.h"

namespace Platform {

// World-space triangles with an area each: what a NavSurface rasterises into its mesh. Triangles
// count from both sides: the slope test looks at how far the face tilts, not where it faces, so
// sources need no particular winding.
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;    // three per triangle
    std::vector<uint8_t> areas;  // one per triangle, 0..k_MaxAreas-1

    std::size_t triangleCount() const { return areas.size(); }
    void Clear();
    // Appends a triangle; a corner that is not a finite point drops it and returns false.
    bool AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
    // Appends a quad as two triangles (corners in order around it).
    bool AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int area);
};

// Anything that contributes walkable (or blocking) geometry to a NavSurface: the box and triangle
// sources here; physics colliders and render meshes implement it the same way.
class INavGeometrySource {
public:
    virtual ~INavGeometrySource() = default;
    // Appends this source's triangles, in world space, to the surface's geometry.
    virtual void AppendNavGeometry(NavGeometry& out) const = 0;
};

}  // namespace Platform

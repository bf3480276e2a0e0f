#pragma once

#include <vector>

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_types.h"
#include "platform/scene/component.h"

namespace Platform {

// An explicit triangle list in the object's space (authored ground, ramps, bridges).
class NavTriangleSource : public Component, public INavGeometrySource {
public:
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    int area = k_WalkableArea;

    void AppendNavGeometry(NavGeometry& out) const override;
};

}  // namespace Platform

#pragma once

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_types.h"
#include "platform/scene/component.h"

namespace Platform {

// A solid box in the object's space that a NavSurface rasterises: its top is walkable ground, its
// sides block. A size.y of 0 gives a flat rectangle (a plane).
class NavBoxSource : public Component, public INavGeometrySource {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f, 1.0f, 1.0f};
    int area = k_WalkableArea;

    void AppendNavGeometry(NavGeometry& out) const override;
};

}  // namespace Platform

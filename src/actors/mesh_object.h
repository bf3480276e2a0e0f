#pragma once

#include <vector>

#include "actors/triangle.h"
#include "platform/scene/math.h"

namespace Rampart {

// An authored area made of triangles, in which units pick points.
class MeshObject {
public:
    std::vector<Triangle> triangles;
    float completeArea = 0.0f;

    MeshObject() = default;
    // completeArea becomes the sum of the triangles' areas.
    explicit MeshObject(std::vector<Triangle> newTriangles);

    // A uniformly spread point: a triangle chosen by area, then a point inside it. An empty area
    // fails as the weighted selection does.
    Platform::Vector3 RandomPointInMesh() const;
};

}  // namespace Rampart

#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/math.h"

class dtNavMesh;

namespace Platform {

// The navigation mesh's polygons as plain geometry for a debug overlay: filled triangles (each
// polygon as a fan) tinted by area and the polygon outlines as a line list. meshVersion changes
// whenever tiles are rebuilt, so a renderer can keep its buffers until then.
struct NavMeshDebugView {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;     // three indices per triangle
    std::vector<uint8_t> triangleAreas;  // area of each triangle
    std::vector<uint32_t> edges;         // two indices per outline segment
    uint64_t meshVersion = 0;
    int polygonCount = 0;

    void Rebuild(const dtNavMesh& mesh, uint64_t version);
    void Clear();
};

}  // namespace Platform

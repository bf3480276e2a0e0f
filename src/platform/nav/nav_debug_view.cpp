/*
 * Flattens a Detour mesh into plain vertex and index arrays for drawing, giving each ground
 * polygon its own copies of its corners, so no index refers to another polygon's vertices.
 */
#include "platform/nav/nav_debug_view.h"

#include <DetourNavMesh.h>

namespace Platform {

// Leaves meshVersion as it was; Rebuild sets it right after calling this.
void NavMeshDebugView::Clear() {
    vertices.clear();
    triangles.clear();
    triangleAreas.clear();
    edges.clear();
    polygonCount = 0;
}

void NavMeshDebugView::Rebuild(const dtNavMesh& mesh, uint64_t version) {
    Clear();
    meshVersion = version;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3) continue;
            const auto base = static_cast<uint32_t>(vertices.size());
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* src = &tile->verts[poly.verts[v] * 3];
                vertices.emplace_back(src[0], src[1], src[2]);
            }
            // The fan relies on Detour polygons being convex: five corners at base 10 give
            // (10,11,12), (10,12,13) and (10,13,14), with one area entry each.
            for (int v = 2; v < poly.vertCount; ++v) {
                triangles.push_back(base);
                triangles.push_back(base + static_cast<uint32_t>(v - 1));
                triangles.push_back(base + static_cast<uint32_t>(v));
                triangleAreas.push_back(poly.getArea());
            }
            for (int v = 0; v < poly.vertCount; ++v) {
                edges.push_back(base + static_cast<uint32_t>(v));
                // The modulo closes the outline: with those five corners the last segment runs
                // from 14 back to 10.
                edges.push_back(base + static_cast<uint32_t>((v + 1) % poly.vertCount));
            }
            ++polygonCount;
        }
    }
}

}  // namespace Platform

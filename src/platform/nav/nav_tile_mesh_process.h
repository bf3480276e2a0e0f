#pragma once

#include <DetourTileCache.h>

namespace Platform {

// Turns the areas the tile cache carries (area index + 1, 0 being unwalkable) into the polygon
// areas and flags queries filter on (flag bit i = area i), and lowers each tile by half a cell:
// the voxel origin sits half a cell below the geometry, so the mesh lands on the true ground
// height to within half a cell instead of up to a whole cell above it.
class NavTileMeshProcess final : public dtTileCacheMeshProcess {
public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

}  // namespace Platform

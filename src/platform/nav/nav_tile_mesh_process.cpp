#include "platform/nav/nav_tile_mesh_process.h"

#include <DetourNavMeshBuilder.h>

#include "platform/nav/nav_types.h"

namespace Platform {

void NavTileMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                 unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        const int cached = polyAreas[i];
        const int area = cached >= 1 && cached <= k_MaxAreas ? cached - 1 : k_WalkableArea;
        polyAreas[i] = static_cast<unsigned char>(area);
        polyFlags[i] = static_cast<unsigned short>(1u << area);
    }
    params->bmin[1] -= params->ch * 0.5f;
    params->bmax[1] -= params->ch * 0.5f;
}

}  // namespace Platform

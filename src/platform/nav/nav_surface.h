#pragma once

#include "platform/nav/nav_build_settings.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_types.h"
#include "platform/scene/component.h"
#include "platform/scene/layer_mask.h"

namespace Platform {

// Builds the world's navigation mesh from the walkable geometry its sources contribute, for an
// agent of the given size. The build happens before navigation is first used after the surface
// is enabled (in a loaded scene: once every object of the scene exists), and again on
// BuildNavMesh(). One surface serves a world at a time; disabling it removes its mesh.
class NavSurface : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45.0f;  // steepest walkable slope in degrees
    bool overrideVoxelSize = false;
    float voxelSize = 0.5f / 3.0f;  // default: a third of the agent radius
    bool overrideTileSize = false;
    int tileSize = 64;  // voxels per tile side: smaller tiles carve faster
    NavCollectObjects collectObjects = NavCollectObjects::Children;
    LayerMask layerMask = LayerMask::Everything();  // layers whose sources count
    int maxObstacles = 1024;                        // carving obstacles the mesh can hold at once

    // Gathers the sources and builds now. False (with the reason logged) when nothing was built.
    bool BuildNavMesh();
    void CollectGeometry(NavGeometry& out) const;
    NavBuildSettings buildSettings() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform

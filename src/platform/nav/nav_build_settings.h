#pragma once

#include <string>

namespace Platform {

// What a navigation mesh is built for (the agent it fits) and how finely it is voxelised.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;  // degrees
    float cellSize = 0.5f / 3.0f;
    float cellHeight = 0.25f / 3.0f;
    int tileSize = 64;  // cells along a tile's side
    int maxObstacles = 1024;

    // Empty when the settings can be built; otherwise what is wrong with them.
    std::string Validate() const;
};

}  // namespace Platform

#pragma once

#include <cstdint>

#include "platform/scene/math.h"

namespace Platform {

// Navigation areas. Every walkable polygon belongs to one area (0..15); an agent's or a query's
// area mask says which areas it may use (bit i = area i). Area 1 is never walkable: geometry
// given that area only blocks.
inline constexpr int k_WalkableArea = 0;
inline constexpr int k_NotWalkableArea = 1;
inline constexpr int k_MaxAreas = 16;
inline constexpr int k_AllAreas = -1;

enum class NavMeshPathStatus : int32_t {
    PathComplete = 0,  // the path reaches the destination
    PathPartial = 1,   // the destination cannot be reached; the path ends at the closest reachable point
    PathInvalid = 2,   // no path: the destination is off the mesh or could not be planned
};

// Quality of the velocity sampling an agent uses to steer around its neighbours. Cheaper settings
// suit large swarms.
enum class ObstacleAvoidanceType : int32_t {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

enum class NavObstacleShape : int32_t {
    Cylinder = 0,
    Box = 1,
};

// Which sources a NavSurface rasterises.
enum class NavCollectObjects : int32_t {
    Children = 0,  // sources on the surface's object and below it
    All = 1,       // every source in the world
};

// Result of a navigation query.
struct NavMeshHit {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    int mask = 0;      // area bit of the polygon at the position
    bool hit = false;  // an edge was hit (Raycast) or a point was found (SamplePosition)
};

const char* ToString(NavMeshPathStatus status);

}  // namespace Platform

#pragma once

#include "platform/scene/math.h"

namespace Platform {

class NavMeshData;

enum class NavReach {
    Reached,    // a walk on the mesh leads from the start to the destination
    StartOff,   // nothing walkable within reach of the start
    TargetOff,  // nothing walkable within reach of the destination
    Blocked,    // both are on the mesh, but no walk joins them
};

// Whether an agent could walk from `from` to `to` on a built mesh, for content checks. Each point
// is taken to the nearest walkable polygon within `reach` metres (in every direction).
NavReach Reachability(NavMeshData& mesh, const Vector3& from, const Vector3& to, float reach);

}  // namespace Platform

#pragma once

#include "platform/nav/nav_debug_view.h"
#include "platform/nav/nav_types.h"

namespace Platform {

// Queries on the current world's navigation mesh. Without a mesh every query reports nothing.
class NavMesh {
public:
    // Walks the mesh surface in a straight line from the mesh point under `from` towards `to`.
    // True when an edge stops it first (hit: where and the edge's normal); false when `to` is
    // reached (hit.position: the end point on the mesh). A start off the mesh counts as blocked
    // at once.
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask = k_AllAreas);
    // The closest mesh point within maxDistance of the source.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                               int areaMask = k_AllAreas);
    // Cost multiplier of walking through an area (1 by default); paths prefer cheap areas.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
    // The polygons for drawing; null without a mesh.
    static const NavMeshDebugView* debugView();
};

}  // namespace Platform

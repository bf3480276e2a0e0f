#include "platform/nav/nav_reachability.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/nav/nav_mesh_data.h"

namespace Platform {

NavReach Reachability(NavMeshData& mesh, const Vector3& from, const Vector3& to, float reach) {
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    const float extents[3] = {reach, reach, reach};
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    dtNavMeshQuery& query = mesh.query();
    dtPolyRef startRef = 0, endRef = 0;
    float startPoint[3], endPoint[3];
    if (dtStatusFailed(query.findNearestPoly(start, extents, &filter, &startRef, startPoint)) || !startRef)
        return NavReach::StartOff;
    if (dtStatusFailed(query.findNearestPoly(end, extents, &filter, &endRef, endPoint)) || !endRef)
        return NavReach::TargetOff;
    // Long enough for any level's corridor; a path cut short by it ends elsewhere and counts as blocked.
    std::vector<dtPolyRef> path(4096);
    int count = 0;
    const dtStatus status = query.findPath(startRef, endRef, startPoint, endPoint, &filter, path.data(),
                                           &count, static_cast<int>(path.size()));
    if (dtStatusFailed(status) || count == 0) return NavReach::Blocked;
    return path[static_cast<std::size_t>(count) - 1] == endRef ? NavReach::Reached : NavReach::Blocked;
}

}  // namespace Platform

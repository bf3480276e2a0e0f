/*
 * Forwards navigation queries to the current world's NavigationSystem, looked up afresh on each
 * call. Raycast and SamplePosition reset the hit and store the start point in it before the
 * lookup, so without a world or system the caller still reads a defined position.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/navigation_system.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
NavigationSystem* Current() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<NavigationSystem>() : nullptr;
}
}  // namespace

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = from;
    NavigationSystem* sys = Current();
    return sys && sys->Raycast(from, to, hit, areaMask);
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.position = source;
    NavigationSystem* sys = Current();
    return sys && sys->SamplePosition(source, hit, maxDistance, areaMask);
}

// Without a current world the cost is dropped, not kept for a later one.
void NavMesh::SetAreaCost(int area, float cost) {
    if (World* w = World::CurrentOrNull()) w->System<NavigationSystem>().SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int area) {
    NavigationSystem* sys = Current();
    if (sys) return sys->GetAreaCost(area);
    // With no system, a valid area has the neutral cost 1.
    return area >= 0 && area < k_MaxAreas ? 1.0f : 0.0f;
}

const NavMeshDebugView* NavMesh::debugView() {
    NavigationSystem* sys = Current();
    return sys ? sys->debugView() : nullptr;
}

}  // namespace Platform

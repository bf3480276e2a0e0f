#include "platform/nav/nav_surface.h"

#include <vector>

#include "platform/nav/navigation_system.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

NavBuildSettings NavSurface::buildSettings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = overrideVoxelSize ? voxelSize : agentRadius / 3.0f;
    s.cellHeight = s.cellSize * 0.5f;
    s.tileSize = overrideTileSize ? tileSize : 64;
    s.maxObstacles = maxObstacles;
    return s;
}

void NavSurface::CollectGeometry(NavGeometry& out) const {
    out.Clear();
    std::vector<INavGeometrySource*> sources;
    if (collectObjects == NavCollectObjects::All) {
        if (const World* w = world())
            for (const auto& root : w->roots())
                root->GetAllInChildren(sources);
    } else if (sceneObject()) {
        sceneObject()->GetAllInChildren(sources);
    }
    for (INavGeometrySource* source : sources) {
        const auto* c = dynamic_cast<const Component*>(source);
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!layerMask.Contains(c->sceneObject()->layer)) continue;
        source->AppendNavGeometry(out);
    }
}

bool NavSurface::BuildNavMesh() {
    World* w = world();
    if (!w || !isActiveAndEnabled()) {
        Log::Warning("[NAV] A disabled NavSurface builds no navigation mesh", this);
        return false;
    }
    return w->System<NavigationSystem>().Build(*this);
}

void NavSurface::OnEnable() {
    if (World* w = world()) w->System<NavigationSystem>().RequestBuild(*this);
}

void NavSurface::OnDisable() {
    if (World* w = world())
        if (auto* sys = w->FindSystem<NavigationSystem>()) sys->RemoveSurface(*this);
}

}  // namespace Platform

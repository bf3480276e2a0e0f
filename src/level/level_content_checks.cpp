// What `rampart validate` checks beyond the engine's reading of the content: the level list, the
// tower libraries and each tower level's placement areas and node graph.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/node.h"
#include "actors/node_selector.h"
#include "actors/player_home_base.h"
#include "level/level_manager.h"
#include "persistence/level_list.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_reachability.h"
#include "platform/nav/nav_surface.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/build_list.h"
#include "platform/scene/content.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "towers/single_tower_placement_area.h"
#include "towers/tower.h"
#include "towers/tower_library.h"
#include "towers/tower_placement_grid.h"

namespace Rampart {

namespace {

using Platform::ContentError;
using Platform::Quoted;

// Names one element of a list field for a report: "Rampart::LevelList.levels" and 2 give
// "Rampart::LevelList.levels[2]".
std::string Indexed(const char* field, std::size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

// Reports repeated level ids and scene names that the build list lacks. A null build leaves out
// the scene test, as there is nothing to compare with.
void CheckLevelList(const LevelList& list, const std::string& file, const Platform::BuildList* build,
                    std::vector<ContentError>& problems) {
    std::map<std::string, std::size_t> firstWithId;
    for (std::size_t i = 0; i < list.levels.size(); ++i) {
        const PlayerItem& level = list.levels[i];
        const std::string at = Indexed("Rampart::LevelList.levels", i);
        // emplace keeps an existing entry and returns it, so first stays at the earliest level
        // with the id: the same id at 0, 2 and 5 reports 2 and 5, both against levels[0].
        const auto [first, fresh] = firstWithId.emplace(level.id, i);
        if (!fresh)
            problems.push_back({file,
                                {},
                                at + ".id",
                                "the level id " + Quoted(level.id) + " is already the id of levels[" +
                                    std::to_string(first->second) + "]; saved progress would mix them up"});
        if (build && !level.sceneName.empty() && build->IndexOf(level.sceneName) < 0)
            problems.push_back({file,
                                {},
                                at + ".sceneName",
                                "the scene " + Quoted(level.sceneName) +
                                    " is not in the build list (build.json), so the level cannot be loaded"});
    }
}

// Reports each tower whose name an earlier entry already has. Skipped entries still use up their
// index, so the positions reported match the list itself.
void CheckTowerLibrary(const TowerLibrary& library, const std::string& file,
                       std::vector<ContentError>& problems) {
    std::map<std::string, std::size_t> firstWithName;
    for (std::size_t i = 0; i < library.configurations.size(); ++i) {
        const Tower* tower = library.configurations[i].Get();
        if (!tower) continue;  // an unresolved reference is reported where it is read
        const auto [first, fresh] = firstWithName.emplace(tower->towerName, i);
        if (!fresh)
            problems.push_back(
                {file,
                 {},
                 Indexed("Rampart::TowerLibrary.configurations", i),
                 "the tower name " + Quoted(tower->towerName) + " is already the name of configurations[" +
                     std::to_string(first->second) + "]; the level could only offer one of them"});
    }
}

// True as soon as one link of one selector resolves to a node. An object may carry several
// selectors, and a list holding only empty references counts as no link.
bool HasNextNode(const Platform::SceneObject& object) {
    for (const NodeSelector* selector : object.GetAll<NodeSelector>())
        for (const auto& next : selector->linkedNodes)
            if (next.Get()) return true;
    return false;
}

// Checks one root and what lies below it. hasPlacement is set but not cleared here, so the caller
// can pass the same flag for root after root and learn about the scene as a whole. Grids are
// checked in every scene, the node graph only when towerLevel is set.
void CheckScene(const Platform::SceneObject& root, const std::string& file, bool towerLevel,
                bool& hasPlacement, std::vector<ContentError>& problems) {
    for (const TowerPlacementGrid* grid : root.GetAllInChildren<TowerPlacementGrid>(true)) {
        // Set even for a grid that is reported below, so that the scene does not also get the
        // general report of having no placement area.
        hasPlacement = true;
        // A grid gets one report at most, as the cell size is tested only when both dimensions are
        // at least 1. Written as "not greater than zero", the size test catches NaN as well.
        if (grid->dimensions.x < 1 || grid->dimensions.y < 1)
            problems.push_back({file, grid->sceneObject()->Path(), "Rampart::TowerPlacementGrid.dimensions",
                                "the grid has no cells (" + std::to_string(grid->dimensions.x) + " by " +
                                    std::to_string(grid->dimensions.y) + "): nothing can be built on it"});
        else if (!(grid->gridSize > 0.0f))
            problems.push_back({file, grid->sceneObject()->Path(), "Rampart::TowerPlacementGrid.gridSize",
                                "the cells have no size: nothing can be built on the grid"});
    }
    if (!root.GetAllInChildren<SingleTowerPlacementArea>(true).empty()) hasPlacement = true;

    if (!towerLevel) return;
    for (const Node* node : root.GetAllInChildren<Node>(true)) {
        const Platform::SceneObject& object = *node->sceneObject();
        // A path may end only on an object that is also a home base; any other node needs a
        // resolved link onwards.
        if (HasNextNode(object) || object.Get<PlayerHomeBase>()) continue;
        // The report names the selector's links where there is a selector to fill in, and the node
        // itself where there is none.
        const NodeSelector* selector = object.Get<NodeSelector>();
        problems.push_back({file, object.Path(),
                            selector ? std::string(selector->TypeName()) + ".linkedNodes" : "Rampart::Node",
                            "no node follows this one and it has no Rampart::PlayerHomeBase: units that "
                            "reach it would stand there for good"});
    }
}

// True when the component is enabled and its object and all ancestors are active. The walk up is
// needed because activeSelf covers one object only: an active child below an inactive parent
// counts as off.
bool SwitchedOn(const Platform::Component& c) {
    if (!c.enabled()) return false;
    for (const Platform::SceneObject* o = c.sceneObject(); o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// Builds the scene's navigation mesh the way its surface would once loaded, and reports each home
// base that no start node (a node nothing links to) can walk to.
void CheckHomesReachable(const std::vector<std::unique_ptr<Platform::SceneObject>>& roots,
                         const std::string& file, std::vector<ContentError>& problems) {
    // The first switched-on surface in root order is used, and later ones have no say in the
    // result.
    const Platform::NavSurface* surface = nullptr;
    for (const auto& root : roots)
        for (const Platform::NavSurface* s : root->GetAllInChildren<Platform::NavSurface>(true))
            if (!surface && SwitchedOn(*s)) surface = s;
    if (!surface) return;  // a level of flyers only

    Platform::NavGeometry geometry;
    std::vector<Platform::INavGeometrySource*> sources;
    if (surface->collectObjects == Platform::NavCollectObjects::All)
        for (const auto& root : roots)
            root->GetAllInChildren(sources, true);
    else
        surface->sceneObject()->GetAllInChildren(sources, true);
    for (Platform::INavGeometrySource* source : sources) {
        // The source interface itself gives no layer or active state, so the cast to the component
        // supplies them. A source that is no component, is switched off or lies on a layer outside
        // the surface's mask adds no geometry.
        const auto* c = dynamic_cast<const Platform::Component*>(source);
        if (c && SwitchedOn(*c) && surface->layerMask.Contains(c->sceneObject()->layer))
            source->AppendNavGeometry(geometry);
    }
    const std::string surfaceAt = surface->sceneObject()->Path();
    std::unique_ptr<Platform::NavMeshData> mesh =
        Platform::NavMeshData::Build(geometry, surface->buildSettings());
    // Without a mesh no home base can be judged, so one report at the surface stands for all of
    // them.
    if (!mesh) {
        problems.push_back({file, surfaceAt, "Platform::NavSurface",
                            "no navigation mesh could be built (nothing walkable below it), so no unit "
                            "can walk to a home base"});
        return;
    }

    // Nodes and links are gathered over all roots before any home base is judged, because a node
    // under one root may be linked from another.
    std::vector<const Node*> nodes;
    std::set<const Node*> linked;
    for (const auto& root : roots)
        for (const Node* node : root->GetAllInChildren<Node>(true)) {
            nodes.push_back(node);
            // A node's link to itself is left out, so a node that nothing else links to still
            // counts as a start.
            for (const NodeSelector* selector : node->sceneObject()->GetAll<NodeSelector>())
                for (const auto& next : selector->linkedNodes)
                    if (next.Get() && next.Get() != node) linked.insert(next.Get());
        }
    // Grows with the agent: a height of 2 and a radius of 0.5 give 2 + 0.5 * 2 = 3.
    const float reach = surface->agentHeight + surface->agentRadius * 2.0f;
    // Each home base is tried from the start nodes directly, without following the links between
    // them. One start that gets there is enough: if A reaches the base and B is cut off, nothing
    // is reported.
    for (const Node* home : nodes) {
        const Platform::SceneObject& object = *home->sceneObject();
        if (!object.Get<PlayerHomeBase>()) continue;
        bool offMesh = false, reached = false, anyStart = false;
        for (const Node* start : nodes) {
            if (start == home || linked.count(start)) continue;
            anyStart = true;
            const Platform::NavReach r = Platform::Reachability(
                *mesh, start->sceneObject()->transform()->position(), object.transform()->position(), reach);
            // Both flags gather over the starts. offMesh only picks the wording of the report,
            // while reached decides whether there is one.
            offMesh = offMesh || r == Platform::NavReach::TargetOff;
            reached = reached || r == Platform::NavReach::Reached;
        }
        // With no start there is nothing to test, as when the home base is the only node or the
        // nodes link in a closed loop.
        if (!anyStart || reached) continue;
        problems.push_back({file, object.Path(), "Rampart::PlayerHomeBase",
                            offMesh ? "the home base stands off the navigation mesh of " + Quoted(surfaceAt) +
                                          ": walking units can never reach it"
                                    : "no start node can walk to this home base on the navigation mesh of " +
                                          Quoted(surfaceAt)});
    }
}

// Reads the build list first, because the level lists among the assets are compared with it, then
// goes through the assets and last the scenes. Problems are appended, and one faulty file does not
// stop the others from being checked.
void CheckLevelContent(Platform::World& world, std::vector<ContentError>& problems) {
    Platform::Content& content = world.System<Platform::Content>();

    std::unique_ptr<Platform::BuildList> build;
    std::string text, why;
    // If the file cannot be read or loaded, build ends up null, and only the scene name test drops
    // out.
    if (Platform::Content::ReadFile(content.PathOf("build.json"), text, why)) {
        std::vector<ContentError> ignored;  // the engine's own reading reports these
        build = std::make_unique<Platform::BuildList>();
        if (!build->Load(text, content.PathOf("build.json"), ignored)) build.reset();
    }

    Platform::AssetLibrary& assets = world.System<Platform::AssetLibrary>();
    for (const std::string& id : Platform::ContentIdsIn(content.root(), "assets")) {
        // A dynamic_cast of null gives null, so an asset that was not found passes both branches
        // untouched, as does one of another type.
        Platform::Asset* asset = assets.Find(id);
        const std::string file = content.PathOf("assets", id);
        if (const auto* list = dynamic_cast<const LevelList*>(asset))
            CheckLevelList(*list, file, build.get(), problems);
        else if (const auto* library = dynamic_cast<const TowerLibrary*>(asset))
            CheckTowerLibrary(*library, file, problems);
    }

    for (const std::string& name : Platform::ContentIdsIn(content.root(), "scenes")) {
        if (!Platform::Content::IsSafeId(name)) continue;  // reported by the engine
        const std::string file = content.PathOf("scenes", name);
        Platform::SceneFileReader reader(world, file);
        // A scene that was not read in full is skipped, since checks on part of it could report
        // links or placement areas as absent although the file has them.
        if (!reader.ReadAll()) continue;  // already reported
        // The roots live for this pass of the loop only, so pointers into them, such as manager,
        // must not be kept beyond it.
        const std::vector<std::unique_ptr<Platform::SceneObject>> roots = reader.TakeRoots();
        // A level manager anywhere in the scene makes it a tower level. It is looked for in a loop
        // of its own, before CheckScene runs, because it may sit under a later root than the
        // nodes.
        const LevelManager* manager = nullptr;
        for (const auto& root : roots)
            if (!manager) manager = root->GetInChildren<LevelManager>(true);
        bool hasPlacement = false;
        for (const auto& root : roots)
            CheckScene(*root, file, manager != nullptr, hasPlacement, problems);
        if (manager) CheckHomesReachable(roots, file, problems);
        // Judged only after all roots are through, as one placement area under any of them is
        // enough.
        if (manager && !hasPlacement)
            problems.push_back({file, manager->sceneObject()->Path(), "Rampart::LevelManager.towerLibrary",
                                "the tower level has no placement area (grid or single slot): no tower "
                                "can be built"});
    }
}

// Initializing this constant registers the check at program start, with no call from elsewhere.
// That needs this object file to be linked in; the value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool k_Registered = [] {
    Platform::RegisterContentCheck("levels", CheckLevelContent);
    return true;
}();

}  // namespace

}  // namespace Rampart

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nav/nav_debug_view.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_types.h"
#include "platform/scene/object.h"
#include "platform/scene/world_system.h"

class dtQueryFilter;
struct dtCrowdAgent;

namespace Platform {

class NavAgent;
class NavCrowd;
class NavSurface;
class World;

// The world's navigation: the mesh a NavSurface built, the obstacles carving it and the crowd
// moving the agents. Each frame after the components' updates it carves in obstacle changes
// (rebuilding the touched tiles and re-planning the agents whose paths they affect), moves the
// crowd and writes the agents' positions to their transforms.
class NavigationSystem final : public IWorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    void AfterUpdate(float deltaTime) override;
    void Shutdown() override;

    // --- the mesh ---
    void RequestBuild(NavSurface& surface);
    bool Build(NavSurface& surface);
    void RemoveSurface(NavSurface& surface);
    // Builds a requested mesh now if it is still waiting.
    void EnsureBuilt();
    bool hasMesh() const { return m_data != nullptr; }
    NavMeshData* data() { return m_data.get(); }
    uint64_t meshVersion() const { return m_meshVersion; }
    const NavMeshDebugView* debugView();

    // --- queries (see NavMesh) ---
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask);
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    // --- obstacles ---
    void RegisterObstacle(NavObstacle& obstacle);
    void UnregisterObstacle(NavObstacle& obstacle);
    // Carves pending obstacle changes in now (AfterUpdate does this every frame).
    void UpdateObstacles();

    // --- agents (called by NavAgent) ---
    void RegisterAgent(NavAgent& agent);
    void UnregisterAgent(NavAgent& agent);
    bool SetDestination(NavAgent& agent, const Vector3& target);
    void ResetPath(NavAgent& agent);
    bool Warp(NavAgent& agent, const Vector3& position);
    const dtCrowdAgent* CrowdAgent(const NavAgent& agent) const;
    float RemainingDistance(const NavAgent& agent) const;
    void GetPathCorners(const NavAgent& agent, std::vector<Vector3>& out) const;

    // --- for benchmarks and diagnostics ---
    NavCrowd* crowd() { return m_crowd.get(); }
    int crowdCapacity() const { return m_crowdCapacity; }
    std::size_t agentCount() const { return m_agents.size(); }

private:
    struct Nearest {
        uint32_t ref = 0;
        Vector3 point{0.0f};
    };

    void DropMesh();
    void CreateCrowd(int capacity);
    void GrowCrowd();
    void ConfigureCrowd();
    int FilterSlot(int areaMask);
    void ApplyAreaCosts();
    const dtQueryFilter& QueryFilter(int areaMask);
    Nearest FindNearest(const Vector3& point, const Vector3& halfExtents, const dtQueryFilter& filter) const;

    bool PlaceAgent(NavAgent& agent, const Vector3& position, bool logFailure);
    void RemoveFromCrowd(NavAgent& agent);
    void ForgetPath(NavAgent& agent);
    bool RequestMove(NavAgent& agent, const Vector3& target, bool logFailure);
    void PrepareAgent(NavAgent& agent);
    void FinishAgent(NavAgent& agent, float deltaTime);
    void Relocate(NavAgent& agent, const Vector3& position);
    void RecoverInvalid(NavAgent& agent);
    void ApplyParams(NavAgent& agent);
    void Halt(int crowdIndex);
    void PrefetchAgent(std::size_t listIndex) const;
    void PlaceWaitingAgents(bool logFailure);
    void Arrive(NavAgent& agent);

    void ProcessObstacles();
    void OnTilesChanged(bool opened);
    bool ComputeFootprint(NavObstacle& obstacle, NavObstacle::Footprint& out);
    bool AddCarve(NavObstacle& obstacle, const NavObstacle::Footprint& footprint);
    void SyncDiscs();
    bool AddDisc(NavObstacle& obstacle);
    void RemoveDisc(NavObstacle& obstacle);

    World& m_world;
    Ref<NavSurface> m_surface;
    bool m_buildPending = false;
    std::unique_ptr<NavMeshData> m_data;
    uint64_t m_meshVersion = 0;
    NavMeshDebugView m_debugView;

    std::unique_ptr<NavCrowd> m_crowd;
    int m_crowdCapacity = 0;
    std::array<int, 16> m_filterMasks{};  // area mask per crowd filter slot; slot 0 is every area
    int m_filterSlotsUsed = 1;
    bool m_filterWarningLogged = false;
    std::array<float, k_MaxAreas> m_areaCosts{};
    std::unique_ptr<dtQueryFilter> m_queryFilter;  // scratch filter for NavMesh queries

    std::vector<NavAgent*> m_agents;         // enabled agents, on the mesh or waiting for it
    std::vector<NavObstacle*> m_obstacles;   // enabled obstacles
    std::vector<uint32_t> m_pendingUncarve;  // carves of obstacles that went away
    std::vector<uint32_t> m_raycastPath;
    bool m_noMeshLogged = false;
};

}  // namespace Platform

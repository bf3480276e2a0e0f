#pragma once

#include <DetourCrowd.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nav/nav_neighbour_grid.h"

namespace Platform {

// The crowd that moves the navigation agents: path requests through a path queue, validity
// checks, neighbours, corners, steering, optional avoidance, integration, collision resolution
// and movement along the mesh surface, built from Detour's pieces. Agents are dtCrowdAgent
// records (the same fields DetourCrowd keeps), handed out by index.
//
// What makes it cheap for large swarms:
// - each agent's steering corners are cached and string-pulled again only when its corridor
//   changed, it entered another polygon, it passed or came near its first corner, or every
//   cornerRefreshInterval frames (staggered by index);
// - neighbours come from a flat grid rebuilt once per frame, searched nearest first and only as
//   far as the nearest few need; an agent with neighbours searches again every
//   neighbourInterval frames and keeps (and re-measures) its list in between;
// - the passes that read neighbours read them from small packed arrays, not the large records;
// - the avoidance sampler runs only for agents whose desired velocity runs into a neighbour (or,
//   with wallAvoidance, a wall) within the avoidance horizon; everyone else takes its desired
//   velocity as it is (the sampler would only jitter around it); an agent in a jam keeps its
//   sampled velocity for crowdedSampleInterval - 1 frames after a sample;
// - the checks that polygons are still valid run only in frames after tiles changed;
// - nothing is allocated per frame once the arrays have grown.
// Agents are updated in index order, so a run repeats exactly.
class NavCrowd {
public:
    // The savings can be switched off one by one (benchmarks measure each).
    struct Options {
        bool cacheCorners = true;
        int cornerRefreshInterval = 8;     // frames; 1 string-pulls every frame
        bool quietAvoidance = true;        // sample only when the desired velocity runs into something
        bool wallAvoidance = true;         // walls ahead (with no neighbour ahead) also start the sampler
        bool validityOnTileChange = true;  // polygon validity checked only after tiles changed
        // Frames between neighbour searches (staggered by index); in between an agent keeps its
        // neighbours, measured again. Agents without neighbours search every frame.
        int neighbourInterval = 2;
        // Frames a jammed agent (full neighbour list, between a tenth and half its speed) keeps
        // the velocity the avoidance sampler last chose for it; 1 samples every frame.
        int crowdedSampleInterval = 2;
    };

    // Work done in the last Update, for benchmarks and diagnostics.
    struct Stats {
        int agents = 0;
        int cornerSearches = 0;
        int neighbourSearches = 0;
        int neighbours = 0;  // entries in all agents' neighbour lists
        int boundaryUpdates = 0;
        int avoidanceRuns = 0;
        int avoidanceReuses = 0;  // jammed agents that kept their last sampled velocity
        int validityChecks = 0;
        int pathRequests = 0;
        int seamNudges = 0;  // steps retried past a seam between tiles
    };

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool Init(int maxAgents, float maxAgentRadius, dtNavMesh* mesh);

    void SetObstacleAvoidanceParams(int index, const dtObstacleAvoidanceParams& params);
    const dtObstacleAvoidanceParams* obstacleAvoidanceParams(int index) const;
    const dtQueryFilter* filter(int index) const;
    dtQueryFilter* editableFilter(int index);

    // The pool: capacity() slots, active ones flagged in their record.
    int capacity() const { return m_capacity; }
    const dtCrowdAgent* agent(int index) const;
    // For direct edits of velocities and positions; use ResetAgentAt for the corridor.
    dtCrowdAgent* editableAgent(int index);

    // Adds an agent at the mesh point nearest to pos; -1 when the pool is full.
    int AddAgent(const float* pos, const dtCrowdAgentParams& params);
    void RemoveAgent(int index);
    void UpdateAgentParameters(int index, const dtCrowdAgentParams& params);
    // Puts an agent on a known mesh point as if newly added (keeps its index and move target).
    void ResetAgentAt(int index, dtPolyRef ref, const float* pos);

    bool RequestMoveTarget(int index, dtPolyRef ref, const float* pos);
    bool ResetMoveTarget(int index);

    void Update(float deltaTime);

    const Options& options() const { return m_options; }
    void SetOptions(const Options& options);
    const Stats& stats() const { return m_stats; }

private:
    // What each agent's cached corners were computed from.
    struct CornerCache {
        dtPolyRef firstPoly = 0;
        float side = 0.0f;  // which side of the line through the first two corners the agent was
        bool dirty = true;
    };

    // An agent's position and size packed for the passes that read many neighbours each: the
    // neighbour search (halfHeight < 0: not active) and collision resolution.
    struct Place {
        float x = 0.0f, y = 0.0f, z = 0.0f, halfHeight = -1.0f;
        float radius = 0.0f;
        bool walking = false;
    };

    // An agent's position, size and velocities as avoidance reads them of its neighbours.
    struct Motion {
        float pos[3] = {0, 0, 0};
        float vel[3] = {0, 0, 0};
        float dvel[3] = {0, 0, 0};
        float radius = 0.0f;
    };

    bool Valid(int index) const;
    int GridCellBudget() const;
    const dtQueryFilter& FilterOf(const dtCrowdAgent& ag) const;
    // Whether a step out of the agent's first polygon ends in the sliver between two tiles'
    // copies of their shared edge, where the surface move finds no polygon.
    bool StepLostInSeam(const dtCrowdAgent& ag, const float* from, const float* to, float step) const;
    bool TilesChanged();
    void CheckPathValidity(float dt, bool tilesChanged);
    void UpdateMoveRequests(float dt);
    void UpdateTopologyOptimization(float dt);
    void FindNeighbours();
    bool NeedsCorners(int index) const;
    void FindCorners(int index);
    void OptimizeVisibility(int index);
    void Steer(dtCrowdAgent& ag);
    bool NeighbourAhead(const dtCrowdAgent& ag, float horizon) const;
    bool WallAhead(const dtCrowdAgent& ag, float horizon) const;
    bool ReuseSample(int index, bool tilesChanged) const;
    void PlanVelocity(int index, bool tilesChanged);
    void ResolveCollisions();
    void MoveAlongSurface(int index);
    void RequestReplan(dtCrowdAgent& ag);

    int m_capacity = 0;
    int m_firstFree = 0;  // no slot below is free
    float m_maxAgentRadius = 0.0f;
    float m_placementExtents[3] = {0, 0, 0};
    dtNavMesh* m_mesh = nullptr;
    std::unique_ptr<dtCrowdAgent[]> m_agents;
    std::vector<CornerCache> m_corners;
    std::vector<float> m_disp;  // collision displacement, x and z per agent
    std::vector<Place> m_place;
    std::vector<Motion> m_motion;
    std::vector<uint64_t> m_lastSample;  // frame + 1 of each agent's last sampler run, 0: none
    dtNavMeshQuery* m_query = nullptr;
    dtObstacleAvoidanceQuery* m_avoidance = nullptr;
    dtPathQueue m_pathQueue;
    std::vector<dtPolyRef> m_pathResult;
    dtObstacleAvoidanceParams m_avoidanceParams[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS];
    dtQueryFilter m_filters[DT_CROWD_MAX_QUERY_FILTER_TYPE];
    NavNeighbourGrid m_grid;
    std::vector<unsigned int> m_tileSalts;  // per tile slot, to notice rebuilt tiles
    std::vector<const void*> m_tileHeaders;
    uint64_t m_frame = 0;
    bool m_recheck = false;  // validity checks wanted next frame (an agent's filter changed)
    Options m_options;
    Stats m_stats;
};

}  // namespace Platform

#include "platform/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/math.h"

namespace Platform {

namespace {

constexpr int k_MaxPathResult = 256;    // polygons in a corridor
constexpr int k_PathQueueNodes = 4096;  // search nodes for the queued full searches
constexpr int k_LocalQueryNodes = 512;  // the quick searches and local queries are short
constexpr int k_QueueItersPerUpdate = 100;
constexpr int k_QueuedPerUpdate = 8;  // agents handed to the path queue per frame
constexpr int k_QuickSearchIters = 20;
constexpr int k_QuickPathMax = 32;
constexpr int k_ValidityLookAhead = 10;  // corridor polygons checked after tiles changed
constexpr float k_TargetReplanDelay = 1.0f;
constexpr float k_TopologyInterval = 0.5f;
constexpr int k_TopologyPerUpdate = 1;
constexpr float k_CollisionResolveFactor = 0.7f;
constexpr int k_CollisionIterations = 4;
constexpr float k_MinCornerDistance = 0.01f;  // corners closer than this are dropped
constexpr float k_BoundaryRefresh = 0.25f;    // of the query range travelled
constexpr float k_MinMoveStep = 1e-5f;        // metres; shorter steps are not moves
constexpr float k_SeamNudge = 1e-3f;          // metres beyond a step lost in a tile seam
constexpr int k_SeamCheckVisits = 16;         // polygons the seam check's surface move may pass
constexpr int k_VisibilityCheckRefs = 8;

bool Targeted(const dtCrowdAgent& ag) {
    return ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

// Which side of the line through the first two corners p lies on (the sign flips when the agent
// passes the first corner and the second comes into view).
float CornerSide(const float* p, const float* c0, const float* c1) {
    return (c0[0] - p[0]) * (c1[2] - c0[2]) - (c0[2] - p[2]) * (c1[0] - c0[0]);
}

// Inserts agent index into a queue of at most capacity entries, ordered by a waiting time
// (longest first); ties keep the lower index first.
template <class Key>
int Enqueue(int index, int* queue, int count, int capacity, Key key) {
    const float k = key(index);
    int slot = count;
    while (slot > 0 && key(queue[slot - 1]) < k)
        --slot;
    if (slot >= capacity) return count;
    const int last = std::min(count, capacity - 1);
    for (int j = last; j > slot; --j)
        queue[j] = queue[j - 1];
    queue[slot] = index;
    return std::min(count + 1, capacity);
}

// The direction to the first corner, bent towards the second so the agent starts the turn early.
void SmoothSteerDirection(const dtCrowdAgent& ag, float* dir) {
    if (!ag.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const float* p0 = &ag.cornerVerts[0];
    const float* p1 = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, ag.npos);
    dtVsub(dir1, p1, ag.npos);
    dir0[1] = 0;
    dir1[1] = 0;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

void StraightSteerDirection(const dtCrowdAgent& ag, float* dir) {
    if (!ag.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    dtVsub(dir, &ag.cornerVerts[0], ag.npos);
    dir[1] = 0;
    dtVnormalize(dir);
}

// The distance to the end of the path when it is among the corners, capped at range.
float DistanceToGoal(const dtCrowdAgent& ag, float range) {
    if (!ag.ncorners) return range;
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)
        return std::min(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), range);
    return range;
}

void Integrate(dtCrowdAgent& ag, float dt) {
    // Reach the planned velocity no faster than the acceleration allows.
    const float maxDelta = ag.params.maxAcceleration * dt;
    float dv[3];
    dtVsub(dv, ag.nvel, ag.vel);
    const float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(ag.vel, ag.vel, dv);
    if (dtVlen(ag.vel) > 0.0001f)
        dtVmad(ag.npos, ag.npos, ag.vel, dt);
    else
        dtVset(ag.vel, 0, 0, 0);
}

}  // namespace

NavCrowd::NavCrowd() {
    std::memset(m_avoidanceParams, 0, sizeof(m_avoidanceParams));
}

NavCrowd::~NavCrowd() {
    dtFreeObstacleAvoidanceQuery(m_avoidance);
    dtFreeNavMeshQuery(m_query);
}

bool NavCrowd::Init(int maxAgents, float maxAgentRadius, dtNavMesh* mesh) {
    if (maxAgents < 1 || !mesh || !(maxAgentRadius > 0.0f)) return false;
    m_capacity = maxAgents;
    m_firstFree = 0;
    m_mesh = mesh;
    m_maxAgentRadius = maxAgentRadius;
    // Wider than an agent: also used to find an agent whose polygon went away.
    dtVset(m_placementExtents, maxAgentRadius * 2.0f, maxAgentRadius * 1.5f, maxAgentRadius * 2.0f);

    m_avoidance = dtAllocObstacleAvoidanceQuery();
    if (!m_avoidance || !m_avoidance->init(DT_CROWDAGENT_MAX_NEIGHBOURS, 8)) return false;
    for (dtObstacleAvoidanceParams& p : m_avoidanceParams) {
        p.velBias = 0.4f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 5;
    }
    m_pathResult.assign(k_MaxPathResult, 0);
    if (!m_pathQueue.init(k_MaxPathResult, k_PathQueueNodes, mesh)) return false;
    m_query = dtAllocNavMeshQuery();
    if (!m_query || dtStatusFailed(m_query->init(mesh, k_LocalQueryNodes))) return false;

    m_agents = std::make_unique<dtCrowdAgent[]>(static_cast<std::size_t>(maxAgents));
    for (int i = 0; i < maxAgents; ++i) {
        m_agents[i].active = false;
        if (!m_agents[i].corridor.init(k_MaxPathResult)) return false;
    }
    m_corners.assign(static_cast<std::size_t>(maxAgents), CornerCache{});
    m_disp.assign(static_cast<std::size_t>(maxAgents) * 2, 0.0f);
    m_place.assign(static_cast<std::size_t>(maxAgents), Place{});
    m_motion.assign(static_cast<std::size_t>(maxAgents), Motion{});
    m_lastSample.assign(static_cast<std::size_t>(maxAgents), 0);
    m_grid.Reserve(maxAgents, GridCellBudget());
    TilesChanged();  // takes the current tiles as known
    return true;
}

void NavCrowd::SetOptions(const Options& options) {
    m_options = options;
    m_options.cornerRefreshInterval = std::max(options.cornerRefreshInterval, 1);
    m_options.neighbourInterval = std::max(options.neighbourInterval, 1);
    m_options.crowdedSampleInterval = std::max(options.crowdedSampleInterval, 1);
    for (CornerCache& c : m_corners)
        c.dirty = true;
    m_recheck = true;
}

void NavCrowd::SetObstacleAvoidanceParams(int index, const dtObstacleAvoidanceParams& params) {
    if (index >= 0 && index < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS) m_avoidanceParams[index] = params;
}

const dtObstacleAvoidanceParams* NavCrowd::obstacleAvoidanceParams(int index) const {
    return index >= 0 && index < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS ? &m_avoidanceParams[index] : nullptr;
}

const dtQueryFilter* NavCrowd::filter(int index) const {
    return index >= 0 && index < DT_CROWD_MAX_QUERY_FILTER_TYPE ? &m_filters[index] : nullptr;
}

dtQueryFilter* NavCrowd::editableFilter(int index) {
    return index >= 0 && index < DT_CROWD_MAX_QUERY_FILTER_TYPE ? &m_filters[index] : nullptr;
}

int NavCrowd::GridCellBudget() const {
    return std::max(4096, m_capacity * 16);
}

bool NavCrowd::Valid(int index) const {
    return index >= 0 && index < m_capacity;
}

const dtCrowdAgent* NavCrowd::agent(int index) const {
    return Valid(index) ? &m_agents[index] : nullptr;
}

dtCrowdAgent* NavCrowd::editableAgent(int index) {
    return Valid(index) ? &m_agents[index] : nullptr;
}

const dtQueryFilter& NavCrowd::FilterOf(const dtCrowdAgent& ag) const {
    const int f = ag.params.queryFilterType;
    return m_filters[f < DT_CROWD_MAX_QUERY_FILTER_TYPE ? f : 0];
}

int NavCrowd::AddAgent(const float* pos, const dtCrowdAgentParams& params) {
    // The lowest free slot; none below m_firstFree is.
    int index = -1;
    for (int i = m_firstFree; i < m_capacity; ++i)
        if (!m_agents[i].active) {
            index = i;
            break;
        }
    if (index < 0) {
        m_firstFree = m_capacity;
        return -1;
    }
    m_firstFree = index + 1;
    dtCrowdAgent& ag = m_agents[index];
    ag.params = params;
    float nearest[3];
    dtVcopy(nearest, pos);
    dtPolyRef ref = 0;
    if (dtStatusFailed(m_query->findNearestPoly(pos, m_placementExtents, &FilterOf(ag), &ref, nearest))) {
        dtVcopy(nearest, pos);
        ref = 0;
    }
    ResetAgentAt(index, ref, nearest);
    ag.state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    ag.targetRef = 0;
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.active = true;
    return index;
}

void NavCrowd::RemoveAgent(int index) {
    if (!Valid(index)) return;
    m_agents[index].active = false;
    m_firstFree = std::min(m_firstFree, index);
}

void NavCrowd::UpdateAgentParameters(int index, const dtCrowdAgentParams& params) {
    if (!Valid(index)) return;
    dtCrowdAgent& ag = m_agents[index];
    // Another filter may reject polygons the agent's corridor or boundary holds.
    if (params.queryFilterType != ag.params.queryFilterType) {
        ag.boundary.reset();
        m_corners[static_cast<std::size_t>(index)].dirty = true;
        m_recheck = true;
    }
    ag.params = params;
}

void NavCrowd::ResetAgentAt(int index, dtPolyRef ref, const float* pos) {
    if (!Valid(index)) return;
    dtCrowdAgent& ag = m_agents[index];
    ag.corridor.reset(ref, pos);
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0.0f;
    ag.targetReplanTime = 0.0f;
    ag.nneis = 0;
    ag.ncorners = 0;
    m_lastSample[static_cast<std::size_t>(index)] = 0;
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVcopy(ag.npos, pos);
    ag.desiredSpeed = 0.0f;
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    m_corners[static_cast<std::size_t>(index)].dirty = true;
}

bool NavCrowd::RequestMoveTarget(int index, dtPolyRef ref, const float* pos) {
    if (!Valid(index) || !ref) return false;
    dtCrowdAgent& ag = m_agents[index];
    ag.targetRef = ref;
    dtVcopy(ag.targetPos, pos);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    return true;
}

void NavCrowd::RequestReplan(dtCrowdAgent& ag) {
    // Same target, but the path is found again starting from the current corridor.
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = true;
    ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

bool NavCrowd::ResetMoveTarget(int index) {
    if (!Valid(index)) return false;
    dtCrowdAgent& ag = m_agents[index];
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The frame

bool NavCrowd::TilesChanged() {
    const dtNavMesh* mesh = m_mesh;
    const std::size_t n = static_cast<std::size_t>(mesh->getMaxTiles());
    bool changed = false;
    if (m_tileSalts.size() != n) {
        m_tileSalts.assign(n, 0);
        m_tileHeaders.assign(n, nullptr);
        changed = true;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const dtMeshTile* t = mesh->getTile(static_cast<int>(i));
        if (t->salt != m_tileSalts[i] || t->header != m_tileHeaders[i]) {
            m_tileSalts[i] = t->salt;
            m_tileHeaders[i] = t->header;
            changed = true;
        }
    }
    return changed;
}

void NavCrowd::CheckPathValidity(float dt, bool tilesChanged) {
    // Polygon references only go stale when tiles are rebuilt; between rebuilds only the timed
    // re-plan of paths that end short of their target is checked.
    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING) continue;
        ag.targetReplanTime += dt;
        const dtQueryFilter& f = FilterOf(ag);
        bool replan = false;
        dtPolyRef agentRef = ag.corridor.getFirstPoly();
        float agentPos[3];
        dtVcopy(agentPos, ag.corridor.getPos());
        if (tilesChanged) {
            ++m_stats.validityChecks;
            if (!m_query->isValidPolyRef(agentRef, &f)) {
                // The polygon under the agent went away: find the nearest one.
                float nearest[3];
                dtVcopy(nearest, agentPos);
                agentRef = 0;
                m_query->findNearestPoly(ag.npos, m_placementExtents, &f, &agentRef, nearest);
                dtVcopy(agentPos, nearest);
                m_corners[static_cast<std::size_t>(i)].dirty = true;
                if (!agentRef) {
                    ag.corridor.reset(0, agentPos);
                    ag.partial = false;
                    ag.boundary.reset();
                    ag.state = DT_CROWDAGENT_STATE_INVALID;
                    continue;
                }
                // Keep the rest of the path so the re-plan can reuse it.
                ag.corridor.fixPathStart(agentRef, agentPos);
                ag.boundary.reset();
                dtVcopy(ag.npos, agentPos);
                replan = true;
            }
        }
        if (!Targeted(ag)) continue;
        if (tilesChanged) {
            if (ag.targetState != DT_CROWDAGENT_TARGET_FAILED) {
                if (!m_query->isValidPolyRef(ag.targetRef, &f)) {
                    float nearest[3];
                    dtVcopy(nearest, ag.targetPos);
                    ag.targetRef = 0;
                    m_query->findNearestPoly(ag.targetPos, m_placementExtents, &f, &ag.targetRef, nearest);
                    dtVcopy(ag.targetPos, nearest);
                    replan = true;
                }
                if (!ag.targetRef) {
                    ag.corridor.reset(agentRef, agentPos);
                    ag.partial = false;
                    ag.targetState = DT_CROWDAGENT_TARGET_NONE;
                    m_corners[static_cast<std::size_t>(i)].dirty = true;
                }
            }
            if (!ag.corridor.isValid(k_ValidityLookAhead, m_query, &f)) replan = true;
        }
        // A path ending short of the target near its end: try again now and then.
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.targetReplanTime > k_TargetReplanDelay &&
            ag.corridor.getPathCount() < k_ValidityLookAhead && ag.corridor.getLastPoly() != ag.targetRef)
            replan = true;
        if (replan && ag.targetState != DT_CROWDAGENT_TARGET_NONE) RequestReplan(ag);
    }
}

void NavCrowd::UpdateMoveRequests(float /*dt*/) {
    int queue[k_QueuedPerUpdate] = {};
    int queued = 0;
    auto waited = [this](int i) { return m_agents[i].targetReplanTime; };
    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active || ag.state == DT_CROWDAGENT_STATE_INVALID || !Targeted(ag)) continue;
        if (ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
            // A short search towards the goal gets the agent going; the queue finishes the path.
            ++m_stats.pathRequests;
            const dtPolyRef* path = ag.corridor.getPath();
            const int npath = ag.corridor.getPathCount();
            const dtQueryFilter& f = FilterOf(ag);
            dtPolyRef reqPath[k_QuickPathMax];
            float reqPos[3];
            int reqCount = 0;
            m_query->initSlicedFindPath(path[0], ag.targetRef, ag.npos, ag.targetPos, &f);
            m_query->updateSlicedFindPath(k_QuickSearchIters, nullptr);
            const dtStatus st =
                ag.targetReplan
                    ? m_query->finalizeSlicedFindPathPartial(path, npath, reqPath, &reqCount, k_QuickPathMax)
                    : m_query->finalizeSlicedFindPath(reqPath, &reqCount, k_QuickPathMax);
            if (!dtStatusFailed(st) && reqCount > 0) {
                if (reqPath[reqCount - 1] != ag.targetRef) {
                    // Partial: aim at the closest point of the last polygon.
                    if (dtStatusFailed(m_query->closestPointOnPoly(reqPath[reqCount - 1], ag.targetPos,
                                                                   reqPos, nullptr)))
                        reqCount = 0;
                } else {
                    dtVcopy(reqPos, ag.targetPos);
                }
            } else {
                reqCount = 0;
            }
            if (!reqCount) {
                dtVcopy(reqPos, ag.npos);
                reqPath[0] = path[0];
                reqCount = 1;
            }
            ag.corridor.setCorridor(reqPos, reqPath, reqCount);
            ag.boundary.reset();
            ag.partial = false;
            m_corners[static_cast<std::size_t>(i)].dirty = true;
            if (reqPath[reqCount - 1] == ag.targetRef) {
                ag.targetState = DT_CROWDAGENT_TARGET_VALID;
                ag.targetReplanTime = 0.0f;
            } else {
                ag.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
            }
        }
        if (ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
            queued = Enqueue(i, queue, queued, k_QueuedPerUpdate, waited);
    }
    for (int q = 0; q < queued; ++q) {
        dtCrowdAgent& ag = m_agents[queue[q]];
        ag.targetPathqRef = m_pathQueue.request(ag.corridor.getLastPoly(), ag.targetRef,
                                                ag.corridor.getTarget(), ag.targetPos, &FilterOf(ag));
        if (ag.targetPathqRef != DT_PATHQ_INVALID) ag.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }
    m_pathQueue.update(k_QueueItersPerUpdate);

    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active || ag.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) continue;
        dtStatus st = m_pathQueue.getRequestStatus(ag.targetPathqRef);
        if (dtStatusFailed(st)) {
            // The search failed; try again while the target is still there.
            ag.targetPathqRef = DT_PATHQ_INVALID;
            ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
            ag.targetReplanTime = 0.0f;
            continue;
        }
        if (!dtStatusSucceed(st)) continue;
        const dtPolyRef* path = ag.corridor.getPath();
        const int npath = ag.corridor.getPathCount();
        float targetPos[3];
        dtVcopy(targetPos, ag.targetPos);
        dtPolyRef* res = m_pathResult.data();
        int nres = 0;
        bool valid = true;
        st = m_pathQueue.getPathResult(ag.targetPathqRef, res, &nres, k_MaxPathResult);
        if (dtStatusFailed(st) || !nres) valid = false;
        ag.partial = dtStatusDetail(st, DT_PARTIAL_RESULT);
        // The search started at the end of the corridor as it was then; the agent walked on
        // meanwhile, so the corridor so far goes in front of the result.
        if (valid && path[npath - 1] != res[0]) valid = false;
        if (valid) {
            if (npath > 1) {
                if ((npath - 1) + nres > k_MaxPathResult) nres = k_MaxPathResult - (npath - 1);
                std::memmove(res + npath - 1, res, sizeof(dtPolyRef) * static_cast<std::size_t>(nres));
                std::memcpy(res, path, sizeof(dtPolyRef) * static_cast<std::size_t>(npath - 1));
                nres += npath - 1;
                // Remove back-and-forth steps (A, B, A).
                for (int j = 0; j < nres; ++j) {
                    if (j - 1 >= 0 && j + 1 < nres && res[j - 1] == res[j + 1]) {
                        std::memmove(res + (j - 1), res + (j + 1),
                                     sizeof(dtPolyRef) * static_cast<std::size_t>(nres - (j + 1)));
                        nres -= 2;
                        j -= 2;
                    }
                }
            }
            if (res[nres - 1] != ag.targetRef) {
                float nearest[3];
                if (dtStatusSucceed(m_query->closestPointOnPoly(res[nres - 1], targetPos, nearest, nullptr)))
                    dtVcopy(targetPos, nearest);
                else
                    valid = false;
            }
        }
        if (valid) {
            ag.corridor.setCorridor(targetPos, res, nres);
            ag.boundary.reset();
            ag.targetState = DT_CROWDAGENT_TARGET_VALID;
        } else {
            ag.targetState = DT_CROWDAGENT_TARGET_FAILED;
        }
        m_corners[static_cast<std::size_t>(i)].dirty = true;
        ag.targetReplanTime = 0.0f;
    }
}

void NavCrowd::UpdateTopologyOptimization(float dt) {
    int queue[k_TopologyPerUpdate] = {};
    int queued = 0;
    auto waited = [this](int i) { return m_agents[i].topologyOptTime; };
    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING || !Targeted(ag)) continue;
        if (!(ag.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) continue;
        ag.topologyOptTime += dt;
        if (ag.topologyOptTime >= k_TopologyInterval)
            queued = Enqueue(i, queue, queued, k_TopologyPerUpdate, waited);
    }
    for (int q = 0; q < queued; ++q) {
        dtCrowdAgent& ag = m_agents[queue[q]];
        if (ag.corridor.optimizePathTopology(m_query, &FilterOf(ag)))
            m_corners[static_cast<std::size_t>(queue[q])].dirty = true;
        ag.topologyOptTime = 0.0f;
    }
}

void NavCrowd::FindNeighbours() {
    float range = m_maxAgentRadius * 2.0f;
    int active = 0;
    // Where everyone stands, packed: the searches read these, not the agents' large records.
    for (int i = 0; i < m_capacity; ++i) {
        const dtCrowdAgent& ag = m_agents[i];
        Place& p = m_place[static_cast<std::size_t>(i)];
        p.halfHeight = -1.0f;
        if (!ag.active) continue;
        p = {ag.npos[0], ag.npos[1], ag.npos[2], ag.params.height * 0.5f};
        ++active;
        range = std::max(range, ag.params.collisionQueryRange);
    }
    m_stats.agents = active;
    // Cells of half the query range: a query starts in its own cell and stops once the nearest
    // neighbours are found, which in a crowd is within the cells around it.
    m_grid.Begin(std::max(range * 0.5f, m_maxAgentRadius), GridCellBudget());
    for (int i = 0; i < m_capacity; ++i)
        if (m_agents[i].active) m_grid.Add(i, m_agents[i].npos[0], m_agents[i].npos[2]);
    m_grid.Finish();

    const uint64_t interval = static_cast<uint64_t>(m_options.neighbourInterval);
    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING) continue;
        const float r = ag.params.collisionQueryRange;
        const Place& self = m_place[static_cast<std::size_t>(i)];
        // Another active agent whose height span overlaps this one's.
        auto overlaps = [&](int other) {
            const Place& p = m_place[static_cast<std::size_t>(other)];
            return other != i && p.halfHeight >= 0.0f &&
                   std::fabs(self.y - p.y) < self.halfHeight + p.halfHeight;
        };
        NavNeighbourGrid::Found found[DT_CROWDAGENT_MAX_NEIGHBOURS];
        int n = 0;
        if (ag.nneis > 0 && interval > 1 && (m_frame + static_cast<uint64_t>(i)) % interval != 0) {
            // Between searches the same neighbours are kept, measured again where they are now.
            for (int j = 0; j < ag.nneis; ++j) {
                const int other = ag.neis[j].idx;
                if (!overlaps(other)) continue;
                const Place& p = m_place[static_cast<std::size_t>(other)];
                const float dx = self.x - p.x, dz = self.z - p.z;
                const float d = dx * dx + dz * dz;
                if (d <= r * r)
                    n = NavNeighbourGrid::Keep({other, d}, found, n, DT_CROWDAGENT_MAX_NEIGHBOURS);
            }
        } else {
            ++m_stats.neighbourSearches;
            n = m_grid.FindNearest(self.x, self.z, r, DT_CROWDAGENT_MAX_NEIGHBOURS, found,
                                   [&](const NavNeighbourGrid::Item& it) { return overlaps(it.id); });
        }
        ag.nneis = n;
        for (int j = 0; j < n; ++j) {
            ag.neis[j].idx = found[j].id;
            ag.neis[j].dist = found[j].distSqr;
        }
    }
}

bool NavCrowd::NeedsCorners(int index) const {
    if (!m_options.cacheCorners) return true;
    const dtCrowdAgent& ag = m_agents[index];
    const CornerCache& c = m_corners[static_cast<std::size_t>(index)];
    if (c.dirty || ag.ncorners == 0 || ag.corridor.getFirstPoly() != c.firstPoly) return true;
    if ((m_frame + static_cast<uint64_t>(index)) % static_cast<uint64_t>(m_options.cornerRefreshInterval) ==
        0)
        return true;
    const float* c0 = &ag.cornerVerts[0];
    const float near = std::max(ag.params.radius, k_MinCornerDistance);
    if (dtVdist2DSqr(ag.npos, c0) < near * near) return true;
    if (ag.ncorners > 1 && !(ag.cornerFlags[0] & DT_STRAIGHTPATH_END)) {
        const float side = CornerSide(ag.npos, c0, &ag.cornerVerts[3]);
        if (side * c.side <= 0.0f) return true;  // passed the first corner
    }
    return false;
}

void NavCrowd::FindCorners(int index) {
    dtCrowdAgent& ag = m_agents[index];
    CornerCache& c = m_corners[static_cast<std::size_t>(index)];
    ++m_stats.cornerSearches;
    ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys,
                                          DT_CROWDAGENT_MAX_CORNERS, m_query, &FilterOf(ag));
    c.firstPoly = ag.corridor.getFirstPoly();
    c.side = ag.ncorners > 1 && !(ag.cornerFlags[0] & DT_STRAIGHTPATH_END)
                 ? CornerSide(ag.npos, &ag.cornerVerts[0], &ag.cornerVerts[3])
                 : 0.0f;
    c.dirty = false;
}

void NavCrowd::OptimizeVisibility(int index) {
    // A shortcut towards the second corner when it is in plain view.
    dtCrowdAgent& ag = m_agents[index];
    if (!(ag.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) || ag.ncorners <= 0) return;
    const int before = ag.corridor.getPathCount();
    dtPolyRef head[k_VisibilityCheckRefs];
    const int kept = std::min(before, k_VisibilityCheckRefs);
    std::memcpy(head, ag.corridor.getPath(), sizeof(dtPolyRef) * static_cast<std::size_t>(kept));
    const float* target = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
    ag.corridor.optimizePathVisibility(target, ag.params.pathOptimizationRange, m_query, &FilterOf(ag));
    if (ag.corridor.getPathCount() != before ||
        std::memcmp(head, ag.corridor.getPath(), sizeof(dtPolyRef) * static_cast<std::size_t>(kept)) != 0)
        m_corners[static_cast<std::size_t>(index)].dirty = true;
}

void NavCrowd::Steer(dtCrowdAgent& ag) {
    float dvel[3] = {0, 0, 0};
    if (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
        dtVcopy(dvel, ag.targetPos);
        ag.desiredSpeed = dtVlen(ag.targetPos);
    } else {
        if (ag.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)
            SmoothSteerDirection(ag, dvel);
        else
            StraightSteerDirection(ag, dvel);
        // Slow down over the last two radii of the path.
        const float slowDownRadius = ag.params.radius * 2.0f;
        const float speedScale = DistanceToGoal(ag, slowDownRadius) / slowDownRadius;
        ag.desiredSpeed = ag.params.maxSpeed;
        dtVscale(dvel, dvel, ag.desiredSpeed * speedScale);
    }
    dtVcopy(ag.dvel, dvel);
}

bool NavCrowd::NeighbourAhead(const dtCrowdAgent& ag, float horizon) const {
    // The sampler weighs each candidate velocity by when it would run into a neighbour, each
    // side taking half the turn. When the desired velocity meets nobody within the horizon the
    // sampler would only jitter around it, so it is taken as it is.
    for (int j = 0; j < ag.nneis; ++j) {
        const Motion& nei = m_motion[static_cast<std::size_t>(ag.neis[j].idx)];
        const float reach = ag.params.radius + nei.radius;
        const float dx = nei.pos[0] - ag.npos[0], dz = nei.pos[2] - ag.npos[2];
        const float vx = 2.0f * ag.dvel[0] - ag.vel[0] - nei.vel[0];
        const float vz = 2.0f * ag.dvel[2] - ag.vel[2] - nei.vel[2];
        const float vv = vx * vx + vz * vz;
        const float t = vv > 1e-8f ? Math::Clamp((dx * vx + dz * vz) / vv, 0.0f, horizon) : 0.0f;
        const float cx = dx - vx * t, cz = dz - vz * t;
        if (cx * cx + cz * cz < reach * reach) return true;
    }
    return false;
}

bool NavCrowd::WallAhead(const dtCrowdAgent& ag, float horizon) const {
    // A facing wall that the desired velocity runs into within the horizon.
    float end[3];
    dtVmad(end, ag.npos, ag.dvel, horizon);
    for (int j = 0; j < ag.boundary.getSegmentCount(); ++j) {
        const float* seg = ag.boundary.getSegment(j);
        if (dtTriArea2D(ag.npos, seg, seg + 3) < 0.0f) continue;
        float s = 0.0f, t = 0.0f;
        if (dtIntersectSegSeg2D(ag.npos, end, seg, seg + 3, s, t) && s >= -1e-3f && s <= 1.0f &&
            t >= -1e-3f && t <= 1.0f + 1e-3f)
            return true;
    }
    return false;
}

bool NavCrowd::ReuseSample(int index, bool tilesChanged) const {
    // In a jam (a full neighbour list, walking at under half speed) the velocity the sampler
    // picks changes little from frame to frame: it is taken again for up to
    // crowdedSampleInterval - 1 frames after a sample, staggered by index. Not after tiles
    // changed, nor when it is faster than the agent may now go.
    const uint64_t interval = static_cast<uint64_t>(m_options.crowdedSampleInterval);
    if (interval <= 1 || tilesChanged) return false;
    const dtCrowdAgent& ag = m_agents[index];
    if (ag.nneis < DT_CROWDAGENT_MAX_NEIGHBOURS) return false;
    const uint64_t last = m_lastSample[static_cast<std::size_t>(index)];
    if (last == 0 || m_frame + 1 - last >= interval ||
        (m_frame + static_cast<uint64_t>(index)) % interval == 0)
        return false;
    // Not under a tenth of its speed either: one all but standing samples every frame, so that it
    // finds its way out of a knot at once.
    const float slow = 0.5f * ag.params.maxSpeed, standing = 0.1f * ag.params.maxSpeed;
    const float v = ag.vel[0] * ag.vel[0] + ag.vel[2] * ag.vel[2];
    return v < slow * slow && v > standing * standing &&
           dtVlenSqr(ag.nvel) <= ag.desiredSpeed * ag.desiredSpeed;
}

void NavCrowd::PlanVelocity(int index, bool tilesChanged) {
    dtCrowdAgent& ag = m_agents[index];
    if (!(ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
        dtVcopy(ag.nvel, ag.dvel);
        return;
    }
    if (ReuseSample(index, tilesChanged)) {
        ++m_stats.avoidanceReuses;
        return;  // ag.nvel is the last sample's
    }
    const int type = ag.params.obstacleAvoidanceType;
    const dtObstacleAvoidanceParams& p =
        m_avoidanceParams[type < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS ? type : 0];
    const bool quiet = m_options.quietAvoidance;
    const bool crowded = ag.nneis > 0 && (!quiet || NeighbourAhead(ag, p.horizTime));
    if (quiet && !crowded && !m_options.wallAvoidance) {
        dtVcopy(ag.nvel, ag.dvel);
        return;
    }
    // The walls around the agent, refreshed after it moved a quarter of its query range.
    const dtQueryFilter& f = FilterOf(ag);
    const float refresh = ag.params.collisionQueryRange * k_BoundaryRefresh;
    if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > refresh * refresh ||
        (tilesChanged && !ag.boundary.isValid(m_query, &f))) {
        ++m_stats.boundaryUpdates;
        ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, ag.params.collisionQueryRange, m_query, &f);
    }
    if (quiet && !crowded && !WallAhead(ag, p.horizTime)) {
        dtVcopy(ag.nvel, ag.dvel);
        return;
    }
    ++m_stats.avoidanceRuns;
    m_lastSample[static_cast<std::size_t>(index)] = m_frame + 1;
    m_avoidance->reset();
    for (int j = 0; j < ag.nneis; ++j) {
        const Motion& nei = m_motion[static_cast<std::size_t>(ag.neis[j].idx)];
        m_avoidance->addCircle(nei.pos, nei.radius, nei.vel, nei.dvel);
    }
    for (int j = 0; j < ag.boundary.getSegmentCount(); ++j) {
        const float* seg = ag.boundary.getSegment(j);
        if (dtTriArea2D(ag.npos, seg, seg + 3) < 0.0f) continue;  // walls facing away
        m_avoidance->addSegment(seg, seg + 3);
    }
    m_avoidance->sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel,
                                        &p, nullptr);
}

void NavCrowd::ResolveCollisions() {
    // Push overlapping agents apart, a few relaxation passes over each agent's neighbours. The
    // passes work on packed ground positions and write them back at the end.
    for (int i = 0; i < m_capacity; ++i) {
        const dtCrowdAgent& ag = m_agents[i];
        Place& p = m_place[static_cast<std::size_t>(i)];
        p.walking = ag.active && ag.state == DT_CROWDAGENT_STATE_WALKING;
        if (!ag.active) continue;
        p.x = ag.npos[0];
        p.z = ag.npos[2];
        p.radius = ag.params.radius;
    }
    for (int iter = 0; iter < k_CollisionIterations; ++iter) {
        for (int i = 0; i < m_capacity; ++i) {
            const Place& self = m_place[static_cast<std::size_t>(i)];
            float* disp = &m_disp[static_cast<std::size_t>(i) * 2];
            disp[0] = disp[1] = 0.0f;
            if (!self.walking) continue;
            const dtCrowdAgent& ag = m_agents[i];
            float w = 0.0f;
            for (int j = 0; j < ag.nneis; ++j) {
                const int other = ag.neis[j].idx;
                const Place& nei = m_place[static_cast<std::size_t>(other)];
                float dx = self.x - nei.x, dz = self.z - nei.z;
                float dist = dx * dx + dz * dz;
                const float reach = self.radius + nei.radius;
                if (dist > reach * reach) continue;
                dist = std::sqrt(dist);
                float pen = reach - dist;
                if (dist < 0.0001f) {
                    // On top of each other: part sideways, each its own way.
                    dx = i > other ? -ag.dvel[2] : ag.dvel[2];
                    dz = i > other ? ag.dvel[0] : -ag.dvel[0];
                    pen = 0.01f;
                } else {
                    pen = (1.0f / dist) * (pen * 0.5f) * k_CollisionResolveFactor;
                }
                disp[0] += dx * pen;
                disp[1] += dz * pen;
                w += 1.0f;
            }
            if (w > 0.0001f) {
                const float inv = 1.0f / w;
                disp[0] *= inv;
                disp[1] *= inv;
            }
        }
        for (int i = 0; i < m_capacity; ++i) {
            Place& p = m_place[static_cast<std::size_t>(i)];
            if (!p.walking) continue;
            p.x += m_disp[static_cast<std::size_t>(i) * 2];
            p.z += m_disp[static_cast<std::size_t>(i) * 2 + 1];
        }
    }
    for (int i = 0; i < m_capacity; ++i) {
        const Place& p = m_place[static_cast<std::size_t>(i)];
        if (!p.walking) continue;
        m_agents[i].npos[0] = p.x;
        m_agents[i].npos[2] = p.z;
    }
}

bool NavCrowd::StepLostInSeam(const dtCrowdAgent& ag, const float* from, const float* to, float step) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(
            m_query->getAttachedNavMesh()->getTileAndPolyByRef(ag.corridor.getFirstPoly(), &tile, &poly)))
        return false;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly->vertCount; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    if (dtPointInPolygon(to, verts, poly->vertCount)) return false;  // most steps stay in their polygon
    float result[3];
    dtPolyRef visited[k_SeamCheckVisits];
    int count = 0;
    if (dtStatusFailed(m_query->moveAlongSurface(ag.corridor.getFirstPoly(), from, to, &FilterOf(ag), result,
                                                 visited, &count, k_SeamCheckVisits)))
        return false;
    // Lost: no polygon at all, or the nearest wall of the polygons passed, farther than a wall
    // the step ran into could be.
    return count == 0 || dtVdist2D(from, result) > 2.0f * step + k_SeamNudge;
}

void NavCrowd::MoveAlongSurface(int index) {
    dtCrowdAgent& ag = m_agents[index];
    const dtPolyRef first = ag.corridor.getFirstPoly();
    const float* from = ag.corridor.getPos();
    if (ag.npos[0] != from[0] || ag.npos[1] != from[1] || ag.npos[2] != from[2]) {
        // Neighbouring tiles place their shared edge from their own origins, so its two copies
        // can lie a rounding step apart. A step that ends exactly in that sliver is inside no
        // polygon: the surface move then stays where it started (and with the same velocity next
        // frame the agent would stand there for good) or snaps to the nearest wall of the
        // polygon, metres away. Such a step goes a millimetre further.
        const float step = dtVdist2D(from, ag.npos);
        if (step > k_MinMoveStep && StepLostInSeam(ag, from, ag.npos, step)) {
            float direction[3];
            dtVsub(direction, ag.npos, from);
            direction[1] = 0.0f;
            dtVmad(ag.npos, ag.npos, direction, k_SeamNudge / step);
            ++m_stats.seamNudges;
        }
        ag.corridor.movePosition(ag.npos, m_query, &FilterOf(ag));
    }
    dtVcopy(ag.npos, ag.corridor.getPos());
    if (!Targeted(ag)) {
        // Without a path the corridor is just the polygon underfoot.
        ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
        ag.partial = false;
    }
    if (ag.corridor.getFirstPoly() != first) m_corners[static_cast<std::size_t>(index)].dirty = true;
}

void NavCrowd::Update(float deltaTime) {
    if (!m_agents || !(deltaTime > 0.0f)) return;
    m_stats = Stats{};
    const bool tilesChanged = TilesChanged() || m_recheck || !m_options.validityOnTileChange;
    m_recheck = false;
    CheckPathValidity(deltaTime, tilesChanged);
    UpdateMoveRequests(deltaTime);
    UpdateTopologyOptimization(deltaTime);
    FindNeighbours();

    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING || !Targeted(ag)) continue;
        if (!NeedsCorners(i)) continue;
        FindCorners(i);
        OptimizeVisibility(i);
    }
    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active) continue;
        if (ag.state == DT_CROWDAGENT_STATE_WALKING && ag.targetState != DT_CROWDAGENT_TARGET_NONE) Steer(ag);
        // What avoidance reads of its neighbours, packed, as it stands before anyone moves.
        Motion& m = m_motion[static_cast<std::size_t>(i)];
        dtVcopy(m.pos, ag.npos);
        dtVcopy(m.vel, ag.vel);
        dtVcopy(m.dvel, ag.dvel);
        m.radius = ag.params.radius;
    }
    // Planning reads the neighbours' packed state only, so each agent can move right after.
    for (int i = 0; i < m_capacity; ++i) {
        dtCrowdAgent& ag = m_agents[i];
        if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING) continue;
        PlanVelocity(i, tilesChanged);
        Integrate(ag, deltaTime);
        m_stats.neighbours += ag.nneis;
    }
    ResolveCollisions();
    for (int i = 0; i < m_capacity; ++i) {
        const dtCrowdAgent& ag = m_agents[i];
        if (ag.active && ag.state == DT_CROWDAGENT_STATE_WALKING) MoveAlongSurface(i);
    }
    ++m_frame;
}

}  // namespace Platform

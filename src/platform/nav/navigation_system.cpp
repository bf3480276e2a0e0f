#include "platform/nav/navigation_system.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_surface.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

constexpr int k_InitialCrowdCapacity = 128;
constexpr float k_ArrivalTolerance = 0.05f;
constexpr float k_MinTurnSpeed = 0.1f;
constexpr float k_DestinationSearch = 3.0f;
constexpr float k_RecoverSearch = 5.0f;
constexpr float k_TeleportThreshold = 1e-3f;
constexpr float k_DiscRelocateDistance = 0.5f;
// The tile cache rebuilds at most 64 tiles per batch and an obstacle touches at most 8.
constexpr int k_RequestsPerFlush = 8;
constexpr int k_MaxCornerQuery = 256;
constexpr unsigned short k_AllFlags = 0xffff;

const float* F(const Vector3& v) {
    return &v.x;
}
Vector3 V(const float* p) {
    return Vector3(p[0], p[1], p[2]);
}
bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

unsigned short FlagsFor(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & k_AllFlags);
}

std::string Describe(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return buf;
}

// The closest polygon point to a position among the polygons a box touches.
class NearestQuery final : public dtPolyQuery {
public:
    NearestQuery(const dtNavMeshQuery& query, const Vector3& target) : m_query(query), m_point(target) {}
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(m_query.closestPointOnPoly(refs[i], F(m_point), closest, &over))) continue;
            const float d = dtVdistSqr(closest, F(m_point));
            if (d < m_best) {
                m_best = d;
                ref = refs[i];
                point = V(closest);
            }
        }
    }
    dtPolyRef ref = 0;
    Vector3 point{0.0f};

private:
    const dtNavMeshQuery& m_query;
    Vector3 m_point;
    float m_best = FLT_MAX;
};

void SetAvoidancePresets(NavCrowd& crowd) {
    // Sample counts grow with divisions x rings x depth: cheap to thorough.
    const int presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p;
        std::memcpy(&p, crowd.obstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = static_cast<unsigned char>(presets[i][0]);
        p.adaptiveRings = static_cast<unsigned char>(presets[i][1]);
        p.adaptiveDepth = static_cast<unsigned char>(presets[i][2]);
        crowd.SetObstacleAvoidanceParams(i, p);
    }
}

dtCrowdAgentParams MakeParams(float maxSpeed, float acceleration, float radius, float height, float range,
                              float lookAhead, int avoidance, int filter) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = range;
    p.pathOptimizationRange = lookAhead > 0.0f ? lookAhead : radius;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (lookAhead > 0.0f) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    if (avoidance > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(avoidance > 0 ? avoidance - 1 : 0);
    p.queryFilterType = static_cast<unsigned char>(filter);
    return p;
}

float YawOf(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z);
}

Quaternion YawRotation(float yaw) {
    return Quaternion(std::cos(yaw * 0.5f), 0.0f, std::sin(yaw * 0.5f), 0.0f);
}

// Path length from the agent through its steering corners; the stretch past the last corner is
// counted as a straight line when the corners do not reach the end.
float CornerDistance(const dtCrowdAgent& ag, bool& endVisible) {
    endVisible = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    float d = 0.0f;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        d += dtVdist(prev, &ag.cornerVerts[i * 3]);
        prev = &ag.cornerVerts[i * 3];
    }
    if (!endVisible) d += dtVdist(prev, ag.corridor.getTarget());
    return d;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : m_world(world) {
    m_areaCosts.fill(1.0f);
    m_filterMasks.fill(0);
    m_filterMasks[0] = k_AllFlags;
    m_queryFilter = std::make_unique<dtQueryFilter>();
    m_raycastPath.resize(k_MaxCornerQuery);
}

NavigationSystem::~NavigationSystem() {
    for (NavAgent* a : m_agents)
        a->m_system = nullptr;
    for (NavObstacle* o : m_obstacles)
        o->m_system = nullptr;
    m_crowd.reset();
}

void NavigationSystem::Shutdown() {
    m_buildPending = false;
}

// ---------------------------------------------------------------------------------------------
// The mesh

void NavigationSystem::RequestBuild(NavSurface& surface) {
    NavSurface* current = m_surface.Get();
    if (current && current != &surface && current->isActiveAndEnabled()) {
        Log::Warning("[NAV] Only one NavSurface works at a time; '" + surface.name() +
                         "' is ignored while '" + current->name() + "' is enabled",
                     &surface);
        return;
    }
    m_surface = &surface;
    m_buildPending = true;
}

void NavigationSystem::EnsureBuilt() {
    if (!m_buildPending) return;
    m_buildPending = false;
    if (NavSurface* s = m_surface.Get(); s && s->isActiveAndEnabled()) Build(*s);
}

bool NavigationSystem::Build(NavSurface& surface) {
    NavGeometry geometry;
    surface.CollectGeometry(geometry);
    // A rebuild keeps where agents were going; they plan again on the new mesh.
    std::vector<std::pair<NavAgent*, Vector3>> heading;
    for (NavAgent* a : m_agents)
        if (a->m_crowdIndex >= 0 && a->m_hasDestination) heading.emplace_back(a, a->m_destination);
    DropMesh();
    m_surface = &surface;
    m_buildPending = false;
    ++m_meshVersion;
    m_data = NavMeshData::Build(geometry, surface.buildSettings(), &surface);
    if (!m_data) return false;
    ApplyAreaCosts();
    int want = k_InitialCrowdCapacity;
    const std::size_t members = m_agents.size() + m_obstacles.size();
    while (static_cast<std::size_t>(want) < members)
        want *= 2;
    CreateCrowd(want);
    ProcessObstacles();
    PlaceWaitingAgents(true);
    for (auto& [agent, target] : heading)
        if (agent->m_crowdIndex >= 0) RequestMove(*agent, target, true);
    Log::Info("[NAV] Built the navigation mesh: " + std::to_string(m_data->polygonCount()) + " polygons in " +
                  std::to_string(m_data->tileCount()) + " tiles",
              &surface);
    return true;
}

void NavigationSystem::RemoveSurface(NavSurface& surface) {
    if (m_surface.Get() != &surface) return;
    DropMesh();
    m_surface.Reset();
    m_buildPending = false;
}

void NavigationSystem::DropMesh() {
    for (NavAgent* a : m_agents) {
        a->m_crowdIndex = -1;
        ForgetPath(*a);
    }
    for (NavObstacle* o : m_obstacles) {
        o->m_carveRef = 0;
        o->m_discIndex = -1;
    }
    m_pendingUncarve.clear();
    m_crowd.reset();
    m_crowdCapacity = 0;
    if (m_data) ++m_meshVersion;
    m_data.reset();
    m_debugView.Clear();
}

const NavMeshDebugView* NavigationSystem::debugView() {
    EnsureBuilt();
    if (!m_data) return nullptr;
    if (m_debugView.meshVersion != m_meshVersion || m_debugView.vertices.empty())
        m_debugView.Rebuild(m_data->mesh(), m_meshVersion);
    return &m_debugView;
}

// ---------------------------------------------------------------------------------------------
// The crowd

void NavigationSystem::CreateCrowd(int capacity) {
    // A crowd that grows keeps the options it was set up with.
    const NavCrowd::Options options = m_crowd ? m_crowd->options() : NavCrowd::Options{};
    m_crowd = std::make_unique<NavCrowd>();
    const float maxRadius = std::max(m_data->settings().agentRadius, 0.1f);
    if (!m_crowd->Init(capacity, maxRadius, &m_data->mesh())) {
        Log::Error("[NAV] Cannot set up the crowd of navigation agents");
        m_crowd.reset();
        m_crowdCapacity = 0;
        return;
    }
    m_crowdCapacity = capacity;
    m_crowd->SetOptions(options);
    ConfigureCrowd();
}

void NavigationSystem::ConfigureCrowd() {
    SetAvoidancePresets(*m_crowd);
    for (int i = 0; i < m_filterSlotsUsed; ++i) {
        dtQueryFilter* f = m_crowd->editableFilter(i);
        f->setIncludeFlags(static_cast<unsigned short>(m_filterMasks[i]));
        f->setExcludeFlags(0);
        for (int a = 0; a < k_MaxAreas; ++a)
            f->setAreaCost(a, m_areaCosts[a]);
    }
}

void NavigationSystem::GrowCrowd() {
    struct Saved {
        float pos[3], vel[3];
        dtCrowdAgentParams params;
        dtPolyRef targetRef;
        float targetPos[3];
        bool hasTarget;
    };
    auto save = [&](int index) {
        const dtCrowdAgent* ag = m_crowd->agent(index);
        Saved s;
        dtVcopy(s.pos, ag->npos);
        dtVcopy(s.vel, ag->vel);
        s.params = ag->params;
        s.targetRef = ag->targetRef;
        dtVcopy(s.targetPos, ag->targetPos);
        s.hasTarget = ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                      ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                      ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY && ag->targetRef != 0;
        return s;
    };
    std::vector<Saved> agents, discs;
    for (NavAgent* a : m_agents)
        if (a->m_crowdIndex >= 0) agents.push_back(save(a->m_crowdIndex));
    for (NavObstacle* o : m_obstacles)
        if (o->m_discIndex >= 0) discs.push_back(save(o->m_discIndex));
    CreateCrowd(m_crowdCapacity * 2);
    if (!m_crowd) {
        for (NavAgent* a : m_agents)
            a->m_crowdIndex = -1;
        for (NavObstacle* o : m_obstacles)
            o->m_discIndex = -1;
        return;
    }
    auto restore = [&](const Saved& s) {
        const int index = m_crowd->AddAgent(s.pos, s.params);
        if (index < 0) return index;
        dtCrowdAgent* ag = m_crowd->editableAgent(index);
        dtVcopy(ag->vel, s.vel);
        if (s.hasTarget) m_crowd->RequestMoveTarget(index, s.targetRef, s.targetPos);
        return index;
    };
    std::size_t ai = 0, di = 0;
    for (NavAgent* a : m_agents)
        if (a->m_crowdIndex >= 0) a->m_crowdIndex = restore(agents[ai++]);
    for (NavObstacle* o : m_obstacles)
        if (o->m_discIndex >= 0) o->m_discIndex = restore(discs[di++]);
}

int NavigationSystem::FilterSlot(int areaMask) {
    const int flags = FlagsFor(areaMask);
    for (int i = 0; i < m_filterSlotsUsed; ++i)
        if (m_filterMasks[i] == flags) return i;
    if (m_filterSlotsUsed >= static_cast<int>(m_filterMasks.size())) {
        if (!m_filterWarningLogged)
            Log::Warning("[NAV] More than 16 different agent area masks are in use; the rest use every area");
        m_filterWarningLogged = true;
        return 0;
    }
    const int slot = m_filterSlotsUsed++;
    m_filterMasks[slot] = flags;
    if (m_crowd) {
        dtQueryFilter* f = m_crowd->editableFilter(slot);
        f->setIncludeFlags(static_cast<unsigned short>(flags));
        f->setExcludeFlags(0);
        for (int a = 0; a < k_MaxAreas; ++a)
            f->setAreaCost(a, m_areaCosts[a]);
    }
    return slot;
}

void NavigationSystem::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= k_MaxAreas) {
        Log::Error("[NAV] Area " + std::to_string(area) + " is outside 0.." + std::to_string(k_MaxAreas - 1));
        return;
    }
    if (!std::isfinite(cost) || cost < 1.0f) {
        Log::Error("[NAV] The cost of an area must be a number of at least 1");
        return;
    }
    m_areaCosts[area] = cost;
    ApplyAreaCosts();
}

float NavigationSystem::GetAreaCost(int area) const {
    return area >= 0 && area < k_MaxAreas ? m_areaCosts[area] : 0.0f;
}

void NavigationSystem::ApplyAreaCosts() {
    for (int a = 0; a < k_MaxAreas; ++a)
        m_queryFilter->setAreaCost(a, m_areaCosts[a]);
    if (m_crowd) ConfigureCrowd();
}

const dtQueryFilter& NavigationSystem::QueryFilter(int areaMask) {
    m_queryFilter->setIncludeFlags(FlagsFor(areaMask));
    m_queryFilter->setExcludeFlags(0);
    return *m_queryFilter;
}

NavigationSystem::Nearest NavigationSystem::FindNearest(const Vector3& point, const Vector3& halfExtents,
                                                        const dtQueryFilter& filter) const {
    Nearest result;
    if (!m_data) return result;
    // Clip the box to the mesh: the query visits every tile cell the box covers.
    const Vector3 margin(1.0f);
    const Vector3 lo = glm::max(point - halfExtents, m_data->boundsMin() - margin);
    const Vector3 hi = glm::min(point + halfExtents, m_data->boundsMax() + margin);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return result;
    const Vector3 center = (lo + hi) * 0.5f, extents = (hi - lo) * 0.5f;
    NearestQuery q(m_data->query(), point);
    m_data->query().queryPolygons(F(center), F(extents), &filter, &q);
    result.ref = q.ref;
    result.point = q.point;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool NavigationSystem::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = from;
    if (!IsFinite(from) || !IsFinite(to)) {
        Log::Error("[NAV] Raycast was given a point that is not finite");
        return false;
    }
    EnsureBuilt();
    if (!m_data) return false;
    const NavBuildSettings& s = m_data->settings();
    const dtQueryFilter& filter = QueryFilter(areaMask);
    const float across = s.agentRadius + s.cellSize * 2.0f;
    const Nearest start = FindNearest(from, Vector3(across, s.agentHeight, across), filter);
    if (!start.ref) {
        hit.hit = true;
        return true;
    }
    dtRaycastHit rh;
    std::memset(&rh, 0, sizeof(rh));
    rh.path = m_raycastPath.data();
    rh.maxPath = static_cast<int>(m_raycastPath.size());
    const Vector3 end(to.x, start.point.y, to.z);
    const dtStatus st = m_data->query().raycast(start.ref, F(start.point), F(end), &filter, 0, &rh);
    if (dtStatusFailed(st)) {
        hit.hit = true;
        hit.position = start.point;
        return true;
    }
    const bool blocked = rh.t != FLT_MAX;
    Vector3 p = blocked ? start.point + (end - start.point) * rh.t : end;
    const dtPolyRef last = rh.pathCount > 0 ? rh.path[rh.pathCount - 1] : start.ref;
    float y = p.y;
    if (dtStatusSucceed(m_data->query().getPolyHeight(last, F(p), &y))) p.y = y;
    unsigned char area = 0;
    m_data->mesh().getPolyArea(last, &area);
    hit.position = p;
    hit.distance = Math::Distance(start.point, p);
    hit.mask = 1 << area;
    hit.hit = blocked;
    if (blocked) hit.normal = V(rh.hitNormal);
    return blocked;
}

bool NavigationSystem::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                      int areaMask) {
    hit = NavMeshHit{};
    hit.position = source;
    if (!IsFinite(source) || std::isnan(maxDistance)) {
        Log::Error("[NAV] SamplePosition was given a point or distance that is not a number");
        return false;
    }
    EnsureBuilt();
    if (!m_data || !(maxDistance > 0.0f)) return false;
    const float reach = std::min(maxDistance, 1e6f);
    const Nearest n = FindNearest(source, Vector3(reach), QueryFilter(areaMask));
    if (!n.ref) return false;
    const float d = Math::Distance(source, n.point);
    if (d > maxDistance) return false;
    unsigned char area = 0;
    m_data->mesh().getPolyArea(n.ref, &area);
    hit.position = n.point;
    hit.normal = Vector3(0, 1, 0);
    hit.distance = d;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavigationSystem::RegisterAgent(NavAgent& agent) {
    agent.m_system = this;
    agent.m_listIndex = static_cast<int>(m_agents.size());
    m_agents.push_back(&agent);
    agent.m_crowdIndex = -1;
    ForgetPath(agent);
    EnsureBuilt();  // a build places every waiting agent, this one included
    if (m_data && agent.m_crowdIndex < 0) PlaceAgent(agent, agent.transform()->position(), true);
}

void NavigationSystem::UnregisterAgent(NavAgent& agent) {
    if (agent.m_listIndex < 0) return;
    RemoveFromCrowd(agent);
    ForgetPath(agent);
    const int i = agent.m_listIndex;
    m_agents[i] = m_agents.back();
    m_agents[i]->m_listIndex = i;
    m_agents.pop_back();
    agent.m_listIndex = -1;
}

void NavigationSystem::ForgetPath(NavAgent& agent) {
    agent.m_hasDestination = false;
    agent.m_requestPending = false;
    agent.m_hasPath = false;
    agent.m_parked = false;
    agent.m_brake = 1.0f;
    agent.m_status = NavMeshPathStatus::PathComplete;
}

void NavigationSystem::RemoveFromCrowd(NavAgent& agent) {
    if (agent.m_crowdIndex >= 0 && m_crowd) m_crowd->RemoveAgent(agent.m_crowdIndex);
    agent.m_crowdIndex = -1;
}

bool NavigationSystem::PlaceAgent(NavAgent& agent, const Vector3& position, bool logFailure) {
    if (!m_data || !m_crowd) return false;
    ApplyParams(agent);  // works out the crowd settings into m_applied
    const NavAgent::CrowdKey& k = agent.m_applied;
    const Vector3 search(std::max(k.radius * 2.0f, 1.0f), std::max(k.height, 1.0f),
                         std::max(k.radius * 2.0f, 1.0f));
    const Nearest n =
        IsFinite(position) ? FindNearest(position, search, QueryFilter(agent.areaMask)) : Nearest{};
    if (!n.ref) {
        if (logFailure && !agent.m_offMeshLogged)
            Log::Warning(
                "[NAV] Agent at " + Describe(position) +
                    " is not on or near the navigation mesh; it stays off the mesh until it is moved onto it",
                &agent);
        agent.m_offMeshLogged = true;
        return false;
    }
    const dtCrowdAgentParams params = MakeParams(k.maxSpeed, k.acceleration, k.radius, k.height, k.range,
                                                 k.lookAhead, k.avoidance, k.filter);
    int index = m_crowd->AddAgent(F(n.point), params);
    if (index < 0) {
        GrowCrowd();
        if (!m_crowd) return false;
        index = m_crowd->AddAgent(F(n.point), params);
    }
    if (index < 0) {
        Log::Error("[NAV] The crowd has no room for another agent", &agent);
        return false;
    }
    // The crowd finds the polygon itself with a small box; place it on the one found here.
    m_crowd->ResetAgentAt(index, n.ref, F(n.point));
    agent.m_crowdIndex = index;
    agent.m_offMeshLogged = false;
    Transform* t = agent.transform();
    t->SetPosition(n.point);
    agent.m_written = n.point;
    agent.m_yaw = YawOf(*t);
    agent.m_syncedVersion = t->version();
    return true;
}

void NavigationSystem::PlaceWaitingAgents(bool logFailure) {
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        NavAgent* a = m_agents[i];
        if (a->m_crowdIndex < 0) PlaceAgent(*a, a->transform()->position(), logFailure);
    }
}

bool NavigationSystem::RequestMove(NavAgent& agent, const Vector3& target, bool logFailure) {
    const Nearest n = FindNearest(
        target,
        Vector3(k_DestinationSearch + agent.radius, k_DestinationSearch, k_DestinationSearch + agent.radius),
        QueryFilter(agent.areaMask));
    if (!n.ref) {
        if (logFailure && target != agent.m_lastFailedDestination)
            Log::Warning("[NAV] Destination " + Describe(target) + " is not on or near the navigation mesh",
                         &agent);
        agent.m_lastFailedDestination = target;
        m_crowd->ResetMoveTarget(agent.m_crowdIndex);
        ForgetPath(agent);
        agent.m_status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    m_crowd->RequestMoveTarget(agent.m_crowdIndex, n.ref, F(n.point));
    agent.m_destination = target;
    agent.m_hasDestination = true;
    agent.m_requestPending = true;
    agent.m_parked = false;
    agent.m_brake = 1.0f;
    return true;
}

bool NavigationSystem::SetDestination(NavAgent& agent, const Vector3& target) {
    if (!IsFinite(target)) {
        Log::Error("[NAV] SetDestination was given a point that is not finite", &agent);
        return false;
    }
    if (agent.m_crowdIndex < 0 || !m_crowd) {
        Log::Warning("[NAV] SetDestination needs an enabled agent on the navigation mesh", &agent);
        return false;
    }
    return RequestMove(agent, target, true);
}

void NavigationSystem::ResetPath(NavAgent& agent) {
    if (agent.m_crowdIndex >= 0 && m_crowd) m_crowd->ResetMoveTarget(agent.m_crowdIndex);
    ForgetPath(agent);
}

bool NavigationSystem::Warp(NavAgent& agent, const Vector3& position) {
    if (!IsFinite(position)) {
        Log::Error("[NAV] Warp was given a point that is not finite", &agent);
        return false;
    }
    if (agent.m_listIndex < 0 || !m_crowd) return false;
    if (agent.m_crowdIndex < 0) return PlaceAgent(agent, position, true);
    const NavAgent::CrowdKey& k = agent.m_applied;
    const Vector3 search(std::max(k.radius * 2.0f, 1.0f), std::max(k.height, 1.0f),
                         std::max(k.radius * 2.0f, 1.0f));
    const Nearest n = FindNearest(position, search, QueryFilter(agent.areaMask));
    if (!n.ref) {
        Log::Warning("[NAV] Warp target " + Describe(position) + " is not on or near the navigation mesh",
                     &agent);
        return false;
    }
    m_crowd->ResetMoveTarget(agent.m_crowdIndex);
    m_crowd->ResetAgentAt(agent.m_crowdIndex, n.ref, F(n.point));
    ForgetPath(agent);
    Transform* t = agent.transform();
    t->SetPosition(n.point);
    agent.m_written = n.point;
    agent.m_syncedVersion = t->version();
    return true;
}

void NavigationSystem::Relocate(NavAgent& agent, const Vector3& position) {
    const NavAgent::CrowdKey& k = agent.m_applied;
    const Vector3 search(std::max(k.radius * 2.0f, 1.0f), std::max(k.height, 1.0f),
                         std::max(k.radius * 2.0f, 1.0f));
    const Nearest n = FindNearest(position, search, QueryFilter(agent.areaMask));
    if (!n.ref) {
        RemoveFromCrowd(agent);
        ForgetPath(agent);
        Log::Warning("[NAV] Agent was moved to " + Describe(position) + ", off the navigation mesh", &agent);
        agent.m_offMeshLogged = true;
        return;
    }
    m_crowd->ResetAgentAt(agent.m_crowdIndex, n.ref, F(n.point));
    Transform* t = agent.transform();
    t->SetPosition(n.point);
    agent.m_written = n.point;
    agent.m_syncedVersion = t->version();
    if (agent.m_hasDestination) {
        const bool hadPath = agent.m_hasPath;
        const NavMeshPathStatus status = agent.m_status;
        if (RequestMove(agent, agent.m_destination, false)) {
            agent.m_hasPath = hadPath;
            agent.m_status = status;
        }
    }
}

void NavigationSystem::RecoverInvalid(NavAgent& agent) {
    // The polygon under the agent went away (carved or rebuilt) and the crowd found none nearby.
    const dtCrowdAgent* ag = m_crowd->agent(agent.m_crowdIndex);
    const Vector3 at = V(ag->npos);
    const Nearest n =
        FindNearest(at, Vector3(k_RecoverSearch, std::max(agent.m_applied.height, 1.0f), k_RecoverSearch),
                    QueryFilter(agent.areaMask));
    if (!n.ref) {
        RemoveFromCrowd(agent);
        ForgetPath(agent);
        Log::Warning("[NAV] The navigation mesh under the agent went away; it is off the mesh", &agent);
        agent.m_offMeshLogged = true;
        return;
    }
    Relocate(agent, n.point);
}

void NavigationSystem::Halt(int crowdIndex) {
    dtCrowdAgent* ag = m_crowd->editableAgent(crowdIndex);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

void NavigationSystem::ApplyParams(NavAgent& agent) {
    bool bad = false;
    auto finite = [&bad](float v, float fallback, float minimum) {
        if (!std::isfinite(v)) {
            bad = true;
            return fallback;
        }
        return std::max(v, minimum);
    };
    NavAgent::CrowdKey k;
    const float speed = finite(agent.speed, 0.0f, 0.0f);
    k.maxSpeed = agent.isStopped || agent.m_parked ? 0.0f : speed * agent.m_brake;
    k.acceleration = finite(agent.acceleration, 0.0f, 0.0f);
    k.radius = finite(agent.radius, 0.5f, 0.01f);
    k.height = finite(agent.height, 2.0f, 0.01f);
    k.range = finite(agent.neighbourQueryRange, 6.0f, k.radius);
    k.lookAhead = finite(agent.pathOptimizationRange, 15.0f, 0.0f);
    k.avoidance = Math::Clamp(static_cast<int>(agent.obstacleAvoidanceType), 0, 4);
    k.filter = FilterSlot(agent.areaMask);
    if (bad && !agent.m_badValueLogged)
        Log::Error(
            "[NAV] Agent has a speed, acceleration, radius, height or neighbour range that is not a number; "
            "safe values are used",
            &agent);
    agent.m_badValueLogged = bad;
    if (k == agent.m_applied) return;
    const float oldMax = agent.m_applied.maxSpeed;
    agent.m_applied = k;
    if (agent.m_crowdIndex < 0 || !m_crowd) return;
    const dtCrowdAgentParams params = MakeParams(k.maxSpeed, k.acceleration, k.radius, k.height, k.range,
                                                 k.lookAhead, k.avoidance, k.filter);
    m_crowd->UpdateAgentParameters(agent.m_crowdIndex, params);
    if (k.maxSpeed < oldMax) {
        // A slower agent is slower at once, not after braking.
        dtCrowdAgent* ag = m_crowd->editableAgent(agent.m_crowdIndex);
        const float v = dtVlen(ag->vel);
        if (k.maxSpeed <= 0.0f)
            Halt(agent.m_crowdIndex);
        else if (v > k.maxSpeed)
            dtVscale(ag->vel, ag->vel, k.maxSpeed / v);
    }
}

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavAgent& agent) const {
    if (agent.m_crowdIndex < 0 || !m_crowd) return nullptr;
    return m_crowd->agent(agent.m_crowdIndex);
}

float NavigationSystem::RemainingDistance(const NavAgent& agent) const {
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || !agent.m_hasDestination) return 0.0f;
    bool endVisible = false;
    return CornerDistance(*ag, endVisible);
}

void NavigationSystem::GetPathCorners(const NavAgent& agent, std::vector<Vector3>& out) const {
    out.clear();
    const dtCrowdAgent* ag = CrowdAgent(agent);
    if (!ag || !agent.m_hasDestination || !m_data) return;
    const int n = ag->corridor.getPathCount();
    if (n <= 0) return;
    std::vector<float> points(static_cast<std::size_t>(k_MaxCornerQuery) * 3);
    int count = 0;
    m_data->query().findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), n,
                                     points.data(), nullptr, nullptr, &count, k_MaxCornerQuery, 0);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(V(&points[static_cast<std::size_t>(i) * 3]));
}

void NavigationSystem::PrepareAgent(NavAgent& agent) {
    Transform* t = agent.transform();
    if (t->version() != agent.m_syncedVersion) {
        const Vector3 p = t->position();
        if (Math::SqrMagnitude(p - agent.m_written) > k_TeleportThreshold * k_TeleportThreshold) {
            Relocate(agent, p);
            if (agent.m_crowdIndex < 0) return;
        }
        agent.m_yaw = YawOf(*t);
        agent.m_syncedVersion = t->version();
    }
    ApplyParams(agent);
}

void NavigationSystem::Arrive(NavAgent& agent) {
    m_crowd->ResetMoveTarget(agent.m_crowdIndex);
    Halt(agent.m_crowdIndex);
    agent.m_hasDestination = false;
    agent.m_requestPending = false;
    agent.m_hasPath = false;
    agent.m_parked = false;
    agent.m_brake = 1.0f;
}

void NavigationSystem::FinishAgent(NavAgent& agent, float deltaTime) {
    const dtCrowdAgent* ag = m_crowd->agent(agent.m_crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        RecoverInvalid(agent);
        if (agent.m_crowdIndex < 0) return;
        ag = m_crowd->agent(agent.m_crowdIndex);
    }

    if (agent.m_hasDestination) {
        switch (ag->targetState) {
            case DT_CROWDAGENT_TARGET_VALID:
                if (agent.m_requestPending) {
                    agent.m_requestPending = false;
                    agent.m_hasPath = true;
                }
                agent.m_status = ag->partial || ag->corridor.getLastPoly() != ag->targetRef
                                     ? NavMeshPathStatus::PathPartial
                                     : NavMeshPathStatus::PathComplete;
                break;
            case DT_CROWDAGENT_TARGET_FAILED:
                m_crowd->ResetMoveTarget(agent.m_crowdIndex);
                ForgetPath(agent);
                agent.m_status = NavMeshPathStatus::PathInvalid;
                break;
            case DT_CROWDAGENT_TARGET_NONE:
                // The crowd gave the target up (its polygon went away): look for it again.
                RequestMove(agent, agent.m_destination, false);
                break;
            default:
                break;
        }
    }

    if (agent.m_hasPath && !agent.m_requestPending && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool endVisible = false;
        const float remaining = CornerDistance(*ag, endVisible);
        const float stopping =
            std::isfinite(agent.stoppingDistance) ? std::max(agent.stoppingDistance, 0.0f) : 0.0f;
        if (endVisible && remaining <= std::max(stopping, k_ArrivalTolerance)) {
            if (agent.m_status == NavMeshPathStatus::PathComplete) {
                Arrive(agent);
            } else if (!agent.m_parked) {
                agent.m_parked = true;  // the end of a partial path: wait there
                Halt(agent.m_crowdIndex);
            }
        } else {
            agent.m_parked = false;
            // Brake over two radii so that the agent comes to rest at its stopping distance.
            const float brakeLength = std::max(agent.m_applied.radius * 2.0f, 0.1f);
            agent.m_brake = endVisible && stopping > 0.0f
                                ? Math::Clamp((remaining - stopping) / brakeLength + 0.1f, 0.1f, 1.0f)
                                : 1.0f;
        }
    }

    Transform* t = agent.transform();
    const Vector3 p = V(ag->npos);
    const bool moved = p != agent.m_written;
    bool turned = false;
    if (agent.updateRotation && std::isfinite(agent.angularSpeed)) {
        const float vx = ag->vel[0], vz = ag->vel[2];
        if (vx * vx + vz * vz > k_MinTurnSpeed * k_MinTurnSpeed) {
            const float delta = std::remainder(std::atan2(vx, vz) - agent.m_yaw, 2.0f * Math::kPi);
            const float step = std::max(agent.angularSpeed, 0.0f) * Math::kDeg2Rad * deltaTime;
            if (std::fabs(delta) > 1e-4f) {
                agent.m_yaw += Math::Clamp(delta, -step, step);
                turned = true;
            }
        }
    }
    if (turned)
        t->SetPositionAndRotation(p, YawRotation(agent.m_yaw));
    else if (moved)
        t->SetPosition(p);
    agent.m_written = p;
    agent.m_syncedVersion = t->version();
}

// ---------------------------------------------------------------------------------------------
// Obstacles

void NavigationSystem::RegisterObstacle(NavObstacle& obstacle) {
    obstacle.m_system = this;
    obstacle.m_listIndex = static_cast<int>(m_obstacles.size());
    obstacle.m_carveRef = 0;
    obstacle.m_discIndex = -1;
    m_obstacles.push_back(&obstacle);
}

void NavigationSystem::UnregisterObstacle(NavObstacle& obstacle) {
    if (obstacle.m_listIndex < 0) return;
    if (obstacle.m_carveRef) m_pendingUncarve.push_back(obstacle.m_carveRef);
    obstacle.m_carveRef = 0;
    RemoveDisc(obstacle);
    const int i = obstacle.m_listIndex;
    m_obstacles[i] = m_obstacles.back();
    m_obstacles[i]->m_listIndex = i;
    m_obstacles.pop_back();
    obstacle.m_listIndex = -1;
}

bool NavigationSystem::ComputeFootprint(NavObstacle& obstacle, NavObstacle::Footprint& out) {
    const Transform* t = obstacle.transform();
    const Vector3 scale = glm::abs(t->lossyScale());
    out.shape = obstacle.shape;
    out.center = t->TransformPoint(obstacle.center);
    if (obstacle.shape == NavObstacleShape::Cylinder) {
        const float r = obstacle.radius * std::max(scale.x, scale.z);
        out.halfExtents = Vector3(r, obstacle.height * scale.y * 0.5f, r);
        out.yaw = 0.0f;
    } else {
        out.halfExtents = glm::abs(obstacle.size) * scale * 0.5f;
        const Vector3 f = t->forward();
        out.yaw = std::atan2(f.x, f.z);
    }
    const bool finite = IsFinite(out.center) && IsFinite(out.halfExtents) && std::isfinite(out.yaw);
    if (!finite) {
        if (!obstacle.m_badValueLogged)
            Log::Error("[NAV] Obstacle has a position or size that is not a number; it is ignored",
                       &obstacle);
        obstacle.m_badValueLogged = true;
        return false;
    }
    obstacle.m_badValueLogged = false;
    return out.halfExtents.x > 0.0f && out.halfExtents.y > 0.0f && out.halfExtents.z > 0.0f;
}

bool NavigationSystem::AddCarve(NavObstacle& obstacle, const NavObstacle::Footprint& f) {
    const NavBuildSettings& s = m_data->settings();
    dtTileCache& tc = m_data->tileCache();
    // Grow by the agent radius (the mesh keeps agents' centres that far from walls) and reach down
    // by the climb height so that an obstacle standing on the ground cuts it.
    const float grow = s.agentRadius;
    const float bottom = f.center.y - f.halfExtents.y - s.agentClimb;
    const float top = f.center.y + f.halfExtents.y;
    dtObstacleRef ref = 0;
    dtStatus st;
    float reach = 0.0f;
    if (f.shape == NavObstacleShape::Cylinder) {
        const float pos[3] = {f.center.x, bottom, f.center.z};
        reach = f.halfExtents.x + grow;
        st = tc.addObstacle(pos, reach, top - bottom, &ref);
    } else {
        const float half[3] = {f.halfExtents.x + grow, (top - bottom) * 0.5f, f.halfExtents.z + grow};
        const float center[3] = {f.center.x, (top + bottom) * 0.5f, f.center.z};
        reach = std::hypot(half[0], half[2]);
        if (std::fabs(f.yaw) < 1e-5f) {
            const float bmin[3] = {center[0] - half[0], bottom, center[2] - half[2]};
            const float bmax[3] = {center[0] + half[0], top, center[2] + half[2]};
            reach = std::max(half[0], half[2]);
            st = tc.addBoxObstacle(bmin, bmax, &ref);
        } else {
            st = tc.addBoxObstacle(center, half, f.yaw, &ref);
        }
    }
    if (dtStatusFailed(st)) {
        if (!obstacle.m_capacityLogged)
            Log::Error(
                dtStatusDetail(st, DT_OUT_OF_MEMORY)
                    ? "[NAV] The navigation mesh holds no more carving obstacles; raise the NavSurface's "
                      "obstacle capacity"
                    : "[NAV] The obstacle could not be carved into the navigation mesh",
                &obstacle);
        obstacle.m_capacityLogged = true;
        return false;
    }
    obstacle.m_capacityLogged = false;
    const float tileWorld = s.tileSize * s.cellSize;
    const int across = static_cast<int>(std::ceil(reach * 2.0f / tileWorld)) + 1;
    if (across * across > DT_MAX_TOUCHED_TILES && !obstacle.m_spanLogged)
        Log::Warning(
            "[NAV] Obstacle may span more tiles than one obstacle can cut; raise the NavSurface's tile size",
            &obstacle);
    obstacle.m_spanLogged = across * across > DT_MAX_TOUCHED_TILES;
    obstacle.m_carveRef = ref;
    obstacle.m_applied = f;
    return true;
}

void NavigationSystem::UpdateObstacles() {
    EnsureBuilt();
    ProcessObstacles();
}

void NavigationSystem::ProcessObstacles() {
    for (NavObstacle* o : m_obstacles)
        o->m_currentValid = ComputeFootprint(*o, o->m_current);
    if (!m_data) {
        m_pendingUncarve.clear();
        return;
    }
    dtTileCache& tc = m_data->tileCache();
    int batch = 0;
    bool changed = false, opened = false;
    auto counted = [&] {
        changed = true;
        if (++batch >= k_RequestsPerFlush) {
            m_data->Flush();
            batch = 0;
        }
    };
    for (uint32_t ref : m_pendingUncarve) {
        tc.removeObstacle(ref);
        opened = true;
        counted();
    }
    m_pendingUncarve.clear();
    for (std::size_t i = 0; i < m_obstacles.size(); ++i) {
        NavObstacle& o = *m_obstacles[i];
        const bool wantCarve = o.m_currentValid && o.carving;
        if (o.m_carveRef) {
            bool moved = !wantCarve;
            if (!moved) {
                const NavObstacle::Footprint& a = o.m_applied;
                const NavObstacle::Footprint& b = o.m_current;
                const float threshold =
                    std::isfinite(o.carvingMoveThreshold) ? std::max(o.carvingMoveThreshold, 0.0f) : 0.1f;
                const float turn = std::fabs(std::remainder(a.yaw - b.yaw, 2.0f * Math::kPi)) *
                                   std::max(b.halfExtents.x, b.halfExtents.z);
                moved = a.shape != b.shape || Math::Distance(a.center, b.center) > threshold ||
                        Math::Magnitude(a.halfExtents - b.halfExtents) > threshold || turn > threshold;
            }
            if (moved) {
                tc.removeObstacle(o.m_carveRef);
                o.m_carveRef = 0;
                opened = true;
                counted();
            }
        }
        if (wantCarve && !o.m_carveRef && AddCarve(o, o.m_current)) counted();
    }
    if (batch > 0) m_data->Flush();
    if (changed) OnTilesChanged(opened);
}

void NavigationSystem::OnTilesChanged(bool opened) {
    ++m_meshVersion;
    if (!m_crowd) return;
    const dtNavMesh& mesh = m_data->mesh();
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        NavAgent& a = *m_agents[i];
        if (a.m_crowdIndex < 0 || !a.m_hasDestination) continue;
        const dtCrowdAgent* ag = m_crowd->agent(a.m_crowdIndex);
        // A removed obstacle may open the way for a partial path; paths crossing rebuilt tiles
        // may now be cut.
        bool replan = opened && a.m_status == NavMeshPathStatus::PathPartial;
        if (!replan && ag->targetRef && !mesh.isValidPolyRef(ag->targetRef)) replan = true;
        if (!replan) {
            const dtPolyRef* path = ag->corridor.getPath();
            for (int k = 0; k < ag->corridor.getPathCount() && !replan; ++k)
                replan = !mesh.isValidPolyRef(path[k]);
        }
        if (replan) RequestMove(a, a.m_destination, false);
    }
    PlaceWaitingAgents(false);
}

bool NavigationSystem::AddDisc(NavObstacle& o) {
    const NavObstacle::Footprint& f = o.m_current;
    const float radius = f.shape == NavObstacleShape::Cylinder ? f.halfExtents.x
                                                               : std::hypot(f.halfExtents.x, f.halfExtents.z);
    const Vector3 base(f.center.x, f.center.y - f.halfExtents.y, f.center.z);
    const Nearest n = FindNearest(base, Vector3(1.0f, f.halfExtents.y + 1.0f, 1.0f), QueryFilter(k_AllAreas));
    const Vector3 at = n.ref ? n.point : base;
    const dtCrowdAgentParams params =
        MakeParams(0.0f, 0.0f, radius, f.halfExtents.y * 2.0f, radius, 0.0f, 0, 0);
    dtCrowdAgentParams flat = params;
    flat.updateFlags = 0;
    int index = m_crowd->AddAgent(F(at), flat);
    if (index < 0) {
        GrowCrowd();
        if (!m_crowd) return false;
        index = m_crowd->AddAgent(F(at), flat);
    }
    if (index < 0) return false;
    if (n.ref) m_crowd->ResetAgentAt(index, n.ref, F(at));
    o.m_discIndex = index;
    o.m_discBase = base;
    o.m_discPosition = at;
    o.m_discRadius = radius;
    return true;
}

void NavigationSystem::RemoveDisc(NavObstacle& o) {
    if (o.m_discIndex >= 0 && m_crowd) m_crowd->RemoveAgent(o.m_discIndex);
    o.m_discIndex = -1;
}

void NavigationSystem::SyncDiscs() {
    for (std::size_t i = 0; i < m_obstacles.size(); ++i) {
        NavObstacle& o = *m_obstacles[i];
        const bool want = o.m_currentValid && !o.carving;
        if (!want) {
            RemoveDisc(o);
            continue;
        }
        if (o.m_discIndex >= 0) {
            const NavObstacle::Footprint& f = o.m_current;
            const Vector3 base(f.center.x, f.center.y - f.halfExtents.y, f.center.z);
            const float radius = f.shape == NavObstacleShape::Cylinder
                                     ? f.halfExtents.x
                                     : std::hypot(f.halfExtents.x, f.halfExtents.z);
            if (Math::Distance(base, o.m_discBase) > k_DiscRelocateDistance ||
                std::fabs(radius - o.m_discRadius) > 0.01f) {
                RemoveDisc(o);
            } else {
                // Pushed by agents during the last update: put it back.
                dtCrowdAgent* ag = m_crowd->editableAgent(o.m_discIndex);
                dtVcopy(ag->npos, F(o.m_discPosition));
                Halt(o.m_discIndex);
                continue;
            }
        }
        AddDisc(o);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void NavigationSystem::AfterUpdate(float deltaTime) {
    EnsureBuilt();
    if (!m_data || !m_crowd) return;
    ProcessObstacles();
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        PrefetchAgent(i);
        NavAgent* a = m_agents[i];
        if (a->m_crowdIndex >= 0) PrepareAgent(*a);
    }
    SyncDiscs();
    if (!m_crowd) return;
    m_crowd->Update(deltaTime);
    for (std::size_t i = 0; i < m_agents.size(); ++i) {
        PrefetchAgent(i);
        NavAgent* a = m_agents[i];
        if (a->m_crowdIndex >= 0) FinishAgent(*a, deltaTime);
    }
}

void NavigationSystem::PrefetchAgent(std::size_t i) const {
    // The agents, their transforms and crowd records lie all over the heap; with thousands of
    // agents each would be a cache miss, and writing a transform marks its children dirty too.
    // Each step fetches what the one before brought in points at: the component 16 agents ahead,
    // its transform and crowd record 8 ahead, then the transform's children along their links,
    // one more each step (the first child 4 agents ahead, the second 3 ahead, ...).
    const std::size_t n = m_agents.size();
    auto fetch = [](const void* p, int lines) {
        for (int k = 0; k < lines; ++k)
            __builtin_prefetch(static_cast<const char*>(p) + 64 * k);
    };
    if (i + 16 < n) fetch(m_agents[i + 16], 3);
    if (i + 8 < n) {
        const NavAgent* a = m_agents[i + 8];
        fetch(a->transform(), 4);
        if (const dtCrowdAgent* ag = m_crowd ? m_crowd->agent(a->m_crowdIndex) : nullptr) {
            fetch(ag, 1);
            fetch(reinterpret_cast<const char*>(ag) + 384, 3);
        }
    }
    constexpr std::size_t kChildLead = 4;
    for (std::size_t k = 0; k < kChildLead; ++k) {
        if (i + kChildLead - k >= n) continue;
        const Transform* child = m_agents[i + kChildLead - k]->transform()->firstChildLink();
        for (std::size_t s = 0; s < k && child; ++s)
            child = child->nextSiblingLink();
        if (child) fetch(child, 2);
    }
}

}  // namespace Platform

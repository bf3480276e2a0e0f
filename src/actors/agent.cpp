/*
 * Walks a unit from node to node: entering the current node selects its successor, a random point
 * there becomes m_Destination, and the navigation agent is sent to it, until a node has no
 * successor. OnUpdate runs the subclass's PathUpdate first, then either watches progress while a
 * path exists or is pending, or recovers an agent that has gone idle. m_Destination is kept so
 * that recovery and re-planning can ask for the same point again. Initialize and Remove bracket
 * one stay in play and keep the level's enemy count in balance.
 */
#include "actors/agent.h"

#include <cstdio>
#include <string>

#include "actors/node.h"
#include "core/poolable.h"
#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/scene/world_system.h"

namespace Rampart {

namespace {
constexpr float k_MinProgress = 0.1f;  // metres the remaining distance must shrink by to count
}  // namespace

Platform::Vector3 Agent::velocity() const {
    const Platform::NavAgent* nav = m_NavAgent.Get();
    return nav ? nav->velocity() : Platform::Vector3(0.0f);
}

Node* Agent::currentNode() const {
    return m_CurrentNode.Get();
}

int Agent::areaMask() const {
    const Platform::NavAgent* nav = m_NavAgent.Get();
    return nav ? nav->areaMask : Platform::k_AllAreas;
}

bool Agent::isPathBlocked() const {
    const Platform::NavAgent* nav = m_NavAgent.Get();
    // Only a partial path counts as blocked; any other status, or no navigation agent, gives
    // false.
    return nav && nav->pathStatus() == Platform::NavMeshPathStatus::PathPartial;
}

bool Agent::isAtDestination() const {
    const Platform::NavAgent* nav = m_NavAgent.Get();
    return nav && nav->remainingDistance() <= nav->stoppingDistance;
}

void Agent::SetNode(Node* node) {
    m_CurrentNode = node;
}

void Agent::Initialize() {
    ResetPositionData();
    ResetProgress();
    // Has to run before the state is chosen and the level is told, since both use references that
    // it fills.
    LazyLoad();
    configuration.SetHealth(configuration.maxHealth);
    state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    if (Platform::NavAgent* nav = m_NavAgent.Get()) {
        // Undoes Remove and OnCreate, which leave the navigation agent switched off.
        nav->SetEnabled(true);
        nav->isStopped = false;
    }
    if (LevelManager* level = m_LevelManager.Get()) level->IncrementNumberOfEnemies();
}

void Agent::GetNextNode(Node* currentlyEnteredNode) {
    Node* current = m_CurrentNode.Get();
    // With no current node, a null argument still passes this test, which is how the error below
    // is reached.
    if (current != currentlyEnteredNode) return;
    if (!current) {
        Platform::Log::Error("Cannot find current node", this);
        return;
    }
    if (Node* next = current->GetNextNode()) {
        // The node is switched first because MoveToNode picks its point from m_CurrentNode.
        SetNode(next);
        MoveToNode();
        return;
    }
    Platform::NavAgent* nav = m_NavAgent.Get();
    if (nav && nav->enabled()) nav->isStopped = true;
    HandleDestinationReached();
}

void Agent::MoveToNode() {
    Node* node = m_CurrentNode.Get();
    if (!node) return;
    // The area gives the horizontal position, the node its height.
    const Platform::Vector3 p = node->GetRandomPointInNodeArea();
    // An area point (3, 0, 7) on a node at height 2 gives the destination (3, 2, 7).
    m_Destination = {p.x, node->transform()->position().y, p.z};
    NavigateTo(m_Destination);
}

void Agent::HandleDestinationReached() {
    // Set before the event is raised, so listeners already see the finished state.
    state = State::PathComplete;
    destinationReached.Raise(m_CurrentNode.Get());
}

void Agent::OnUpdate() {
    // Runs first because it may change the state or stop the navigation agent, and the checks
    // below go by the result.
    PathUpdate();
    Platform::NavAgent* nav = m_NavAgent.Get();
    if (!nav || !nav->enabled() || !nav->isOnNavMesh()) {
        // Time spent switched off or off the mesh must not count towards a re-plan.
        ResetProgress();
        return;
    }
    if (nav->hasPath() || nav->pathPending()) {
        WatchProgress(*nav);
        return;
    }
    ResetProgress();
    // Idle: arrived without touching the node's volume, or lost its path.
    const float stop = nav->stoppingDistance;
    Node* node = m_CurrentNode.Get();
    // Compares squares to avoid a root: with a stopping distance of 2, a unit 1.5 away gives 2.25
    // < 4 and has arrived. A final node is not completed from here; its destination is requested
    // again instead.
    if (Platform::Math::SqrMagnitude(transform()->position() - m_Destination) < stop * stop && node &&
        node->GetNextNode()) {
        GetNextNode(node);
        return;
    }
    nav->SetDestination(m_Destination);
}

namespace {

// When the world last heard of a re-planned unit, and how many it has not heard of since.
struct StuckReports final : Platform::IWorldSystem {
    explicit StuckReports(Platform::World&) {}
    // Far enough in the past for the first report to pass the ten-second test.
    double last = -1e9;
    int unreported = 0;
};

}  // namespace

void Agent::WatchProgress(Platform::NavAgent& nav) {
    // Time counts only for a unit that ought to be moving, so one that is attacking, stopped,
    // waiting for a path or already there starts from zero again.
    const bool walking = (state == State::OnCompletePath || state == State::OnPartialPath) &&
                         !nav.isStopped && nav.speed > 0.0f && !nav.pathPending() && !isAtDestination();
    // The negated comparison also turns re-planning off for a NaN.
    if (!walking || !(stuckReplanTime > 0.0f)) {
        ResetProgress();
        return;
    }
    const float remaining = nav.remainingDistance();
    // The first measurement only sets the mark. After that, with a mark of 12.0, 11.95 is no
    // progress but 11.85 is. The mark stays put in between, so slow creeping still adds up to
    // progress.
    if (!m_WatchingProgress || remaining < m_ClosestRemaining - k_MinProgress) {
        m_WatchingProgress = true;
        m_ClosestRemaining = remaining;
        m_TimeWithoutProgress = 0.0f;
        return;
    }
    m_TimeWithoutProgress += Platform::Time::deltaTime();
    if (m_TimeWithoutProgress < stuckReplanTime) return;
    // A crowd jammed at a ford can re-plan many units at once: the log hears of one every ten
    // seconds at most (with the count since the last), so a jam neither floods it nor allocates.
    auto& reports = Platform::World::Current().System<StuckReports>();
    const double now = Platform::Time::timeAsDouble();
    if (now - reports.last >= 10.0) {
        const Platform::Vector3 p = transform()->position();
        // A fixed buffer on the stack; snprintf cuts a line that would not fit.
        char line[256];
        std::snprintf(
            line, sizeof line,
            "[AGENT] %s made no progress along its path for %d s at (%.2f, %.2f, %.2f); planning its "
            "path again (%d other units re-planned since the last report)",
            sceneObject()->name.c_str(), static_cast<int>(m_TimeWithoutProgress), p.x, p.y, p.z,
            reports.unreported);
        Platform::Log::Warning(line, this);
        reports.last = now;
        reports.unreported = 0;
    } else {
        // If one unit is reported at 20 s and others re-plan at 22 s and 25 s, a re-plan at 31 s
        // is logged with a count of 2.
        ++reports.unreported;
    }
    // Gives the new path the full stuckReplanTime before it can be judged stuck.
    ResetProgress();
    nav.ResetPath();
    nav.SetDestination(m_Destination);
}

void Agent::ResetProgress() {
    m_WatchingProgress = false;
    m_TimeWithoutProgress = 0.0f;
    m_ClosestRemaining = 0.0f;
}

void Agent::NavigateTo(const Platform::Vector3& nextPoint) {
    LazyLoad();
    // A mark measured towards the old point would make a farther new one look like no progress.
    ResetProgress();
    Platform::NavAgent* nav = m_NavAgent.Get();
    // Off the mesh nothing is requested; a point stored by MoveToNode is asked for again by
    // OnUpdate once the agent is on the mesh and idle.
    if (nav && nav->isOnNavMesh()) nav->SetDestination(nextPoint);
}

void Agent::LazyLoad() {
    if (!m_NavAgent) {
        m_NavAgent = Get<Platform::NavAgent>();
        // Read only when the agent is first found, so a later call during a slow does not record
        // the reduced speed as the unit's own.
        if (Platform::NavAgent* nav = m_NavAgent.Get()) originalMovementSpeed = nav->speed;
    }
    if (!m_LevelManager) m_LevelManager = LevelManager::instance();
}

void Agent::OnCompletePathUpdate() {
    // Handles only the change to a blocked path; the way back belongs to the subclass's
    // OnPartialPathUpdate.
    if (isPathBlocked()) state = State::OnPartialPath;
}

void Agent::Remove() {
    Targetable::Remove();
    LazyLoad();
    if (LevelManager* level = m_LevelManager.Get()) level->DecrementNumberOfEnemies();
    if (Platform::NavAgent* nav = m_NavAgent.Get()) {
        // Stopped while still enabled, then switched off.
        if (nav->enabled()) nav->isStopped = true;
        nav->SetEnabled(false);
    }
    // Pooling comes after the count is lowered and the navigation agent is off.
    Poolable::TryPool(sceneObject());
}

void Agent::OnCreate() {
    Targetable::OnCreate();
    LazyLoad();
    if (Platform::NavAgent* nav = m_NavAgent.Get()) nav->SetEnabled(false);
}

const char* ToString(Agent::State state) {
    switch (state) {
        case Agent::State::OnCompletePath:
            return "OnCompletePath";
        case Agent::State::OnPartialPath:
            return "OnPartialPath";
        case Agent::State::Attacking:
            return "Attacking";
        case Agent::State::PushingThrough:
            return "PushingThrough";
        case Agent::State::PathComplete:
            return "PathComplete";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Agent::State) {
    type.Value("OnCompletePath", Self::OnCompletePath)
        .Value("OnPartialPath", Self::OnPartialPath)
        .Value("Attacking", Self::Attacking)
        .Value("PushingThrough", Self::PushingThrough)
        .Value("PathComplete", Self::PathComplete);
}

PLATFORM_REFLECT(Rampart::Agent) {
    type.Base<Rampart::Targetable>()
        .Field("appliedEffectOffset", &Self::appliedEffectOffset)
        .Field("appliedEffectScale", &Self::appliedEffectScale)
        .Field("stuckReplanTime", &Self::stuckReplanTime);
}

/*
 * Scenario tests that drive agents through whole world frames and check their positions, path
 * state and log output. A test lays down geometry first and creates agents second, because
 * enabling an agent is what gets the mesh built. SetDestination only queues the request: it leaves
 * the path pending, so frames must run before path, corners or velocity mean anything. Arrival
 * clears the path again, which is the signal the tests wait for. Exact position comparisons are
 * used where nothing may move, tolerances where the mesh height or a last step can differ.
 */
#include <gtest/gtest.h>

#include <vector>

#include <DetourCrowd.h>

#include "nav_fixture.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/log.h"
#include "platform/scene/transform.h"

using namespace Platform;
using Testing::NavTest;

namespace {

// Both flags are needed, as a fresh request is pending before it has a path. The result is also
// true for an agent that was never sent anywhere, so it means arrival only after a successful
// SetDestination.
bool Idle(const NavAgent* a) {
    return !a->pathPending() && !a->hasPath();
}
bool Still(const NavAgent* a) {
    return Math::Magnitude(a->velocity()) < 1e-4f;
}
// Leaves out height, so the small gap between the mesh and the ground does not count as distance.
float DistXZ(const Vector3& a, const Vector3& b) {
    return Math::Magnitude(Vector3(a.x - b.x, 0, a.z - b.z));
}

}  // namespace

TEST_F(NavTest, AgentCrossesTheMapAndArrivesIdle) {
    Ground(30, 30);
    NavAgent* a = Agent({-12, 0, -12});
    // The arrival checks below bracket this value: the agent must end between 0.3 and 0.5 from the
    // goal.
    a->stoppingDistance = 0.5f;
    ASSERT_TRUE(a->isOnNavMesh());
    const Vector3 goal(12, 0, 12);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->pathPending());
    EXPECT_EQ(a->destination(), goal);

    ASSERT_GT(RunUntil([&] { return a->hasPath(); }), 0);
    std::vector<Vector3> corners;
    a->GetPathCorners(corners);
    ASSERT_GE(corners.size(), 2u);
    // The corner list starts at the agent itself and ends at the goal, hence at least two entries
    // even for a straight path.
    EXPECT_LT(DistXZ(corners.front(), Pos(a)), 0.01f);
    EXPECT_LT(DistXZ(corners.back(), goal), 0.01f);
    // On open ground the path is one straight line, about 33.9 m from (-12, -12) to (12, 12), so
    // path length and direct distance agree.
    EXPECT_NEAR(a->remainingDistance(), Math::Distance(Pos(a), goal), 0.05f);

    Frames(50);
    // A dot product of 0.95 lets the facing lag the walking direction by about 18 degrees.
    EXPECT_GT(glm::dot(a->transform()->forward(), Math::Normalize(a->velocity())), 0.95f)
        << "the agent faces where it walks";

    ASSERT_GT(RunUntil([&] { return Idle(a); }), 0);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(Still(a));
    // Exactly zero although the agent stands short of the goal: without a path there is no
    // distance left to report.
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    const Vector3 arrived = Pos(a);
    EXPECT_LE(Math::Distance(arrived, goal), 0.5f);
    EXPECT_GT(Math::Distance(arrived, goal), 0.3f) << "stops at its stopping distance, not on the goal";
    EXPECT_NEAR(arrived.y, 0.0f, 0.05f) << "the mesh lies on the ground";

    Frames(50);
    EXPECT_EQ(Pos(a), arrived);
    EXPECT_TRUE(Idle(a));
}

TEST_F(NavTest, ObstacleClosingTheWayGivesPartialPathUntilItGoes) {
    Corridor();
    NavAgent* a = Agent({-10, 0, 0});
    a->stoppingDistance = 0.3f;
    const Vector3 goal(10, 0, 0);
    ASSERT_TRUE(a->SetDestination(goal));
    ASSERT_GT(RunUntil([&] { return a->hasPath(); }), 0);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    Frames(20);

    // A tower closes the gap while the agent walks: it re-plans and heads for the closest point.
    NavObstacle* tower = Obstacle({0, 1, 0}, {1, 2, 3});
    // The small limit makes this a check on how soon the agent re-plans, not only that it does.
    ASSERT_GT(RunUntil([&] { return a->pathStatus() == NavMeshPathStatus::PathPartial; }, 5), 0);
    EXPECT_TRUE(a->hasPath());
    // The tower is 1 m wide, so its near face is at x = -0.5; the path must end at least another
    // 0.4 m before that.
    EXPECT_LT(a->pathEndPosition().x, -0.9f) << "the path ends before the tower and its radius";
    // Idle would never turn true here, because an agent at the end of a partial path keeps that
    // path. Low speed alone could be a passing moment, so the remaining distance is checked too.
    ASSERT_GT(RunUntil([&] { return Still(a) && a->remainingDistance() <= a->stoppingDistance; }), 0);
    const Vector3 waiting = Pos(a);
    EXPECT_LT(waiting.x, -0.9f);
    Frames(100);
    EXPECT_LT(Math::Distance(Pos(a), waiting), 0.01f) << "waits at the end of the partial path";
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);

    // Opening the way re-plans at once (the crowd alone would wait a second or more).
    Destroy(tower->sceneObject());
    ASSERT_GT(RunUntil([&] { return a->pathStatus() == NavMeshPathStatus::PathComplete; }, 5), 0);
    ASSERT_GT(RunUntil([&] { return Idle(a); }), 0);
    EXPECT_LE(Math::Distance(Pos(a), goal), 0.3f);
}

TEST_F(NavTest, StoppedAgentHoldsItsPathAndResumes) {
    Ground(30, 30);
    NavAgent* a = Agent({-10, 0, 0});
    a->stoppingDistance = 0.2f;
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    Frames(40);
    a->isStopped = true;
    Frames(1);
    EXPECT_TRUE(Still(a)) << "stops at once";
    const Vector3 held = Pos(a);
    Frames(60);
    EXPECT_EQ(Pos(a), held);
    // Keeping the path is what lets the agent walk on below without a second SetDestination.
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    Frames(10);
    EXPECT_GT(Pos(a).x, held.x + 0.1f);
    ASSERT_GT(RunUntil([&] { return Idle(a); }), 0);
    EXPECT_LE(Math::Distance(Pos(a), {10, 0, 0}), 0.2f);
}

TEST_F(NavTest, SpeedChangesTakeEffectAtOnce) {
    Ground(40, 10);
    NavAgent* a = Agent({-18, 0, 0});
    ASSERT_TRUE(a->SetDestination({18, 0, 0}));
    Frames(60);
    // The agent must be at full speed first, otherwise halving the speed could pass without
    // slowing anything.
    ASSERT_NEAR(Math::Magnitude(a->velocity()), a->speed, 0.05f);

    const float dt = 0.02f;
    a->speed *= 0.5f;  // a slowing effect
    Vector3 before = Pos(a);
    Frames(1, dt);
    // Reported velocity and distance covered are checked separately, since either could lag behind
    // the new limit.
    EXPECT_LE(Math::Magnitude(a->velocity()), a->speed + 1e-4f);
    EXPECT_LE(Math::Distance(before, Pos(a)), a->speed * dt + 1e-4f);

    a->speed = 5.0f;
    float fastest = 0.0f;
    // Sixty frames of 0.02 s give the agent 1.2 s to accelerate. It covers at most 6 m in that
    // time, so it cannot start braking for the goal and hide the peak.
    for (int i = 0; i < 60; ++i) {
        before = Pos(a);
        Frames(1, dt);
        fastest = std::max(fastest, Math::Distance(before, Pos(a)) / dt);
    }
    EXPECT_GT(fastest, 4.9f);
    EXPECT_LE(fastest, 5.0f + 1e-3f);
}

// With crowdedSampleInterval 2 a jam keeps each unit's sampled velocity every other frame; a
// lowered speed must still act at once there.
TEST_F(NavTest, SpeedChangesTakeEffectAtOnceInAJam) {
    Corridor();
    std::vector<NavAgent*> agents;
    // Fills a block of 10 columns and 6 rows at 1 m spacing; unit 37, for example, gets column 7
    // and row 3, so x = -6.5 and z = -1. One shared goal sends them all to the gap together.
    for (int i = 0; i < 60; ++i) {
        NavAgent* a =
            Agent({-13.5f + 1.0f * static_cast<float>(i % 10), 0, -4.0f + 1.0f * static_cast<float>(i / 10)});
        ASSERT_TRUE(a->SetDestination({12, 0, 0}));
        agents.push_back(a);
    }
    // Copying the current options and changing one field leaves the others as they were. This
    // follows the agents' creation because there may be no crowd before a mesh exists.
    NavCrowd::Options o = nav().crowd()->options();
    o.crowdedSampleInterval = 2;
    nav().crowd()->SetOptions(o);
    int jammed = 0;  // frames with velocities kept from the last sample
    // Counts frames with reused velocities, not necessarily in a row, and gives up after 600
    // frames so that a crowd that never jams fails the assertion instead of looping on.
    for (int f = 0; f < 600 && jammed < 20; ++f) {
        world->Frame(0.02f);
        jammed += nav().crowd()->stats().avoidanceReuses > 0 ? 1 : 0;
    }
    ASSERT_GE(jammed, 20) << "the units never jammed at the gap";
    // At a quarter of the speed, a velocity kept from the last sample would be up to four times
    // over the limit.
    for (NavAgent* a : agents)
        a->speed *= 0.25f;
    for (int f = 0; f < 2; ++f) {  // both halves of the stagger
        world->Frame(0.02f);
        for (std::size_t i = 0; i < agents.size(); ++i)
            EXPECT_LE(Math::Magnitude(agents[i]->velocity()),
                      agents[i]->speed * 1.01f)  // the sampler's rounding
                << "unit " << i << ", frame " << f;
    }
}

TEST_F(NavTest, DisablingTakesTheAgentOutAndEnablingPutsItBackAtItsTransform) {
    Ground(30, 30);
    NavAgent* a = Agent({-10, 0, 0});
    NavAgent* other = Agent({10, 0, 0}, "other");
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    Frames(30);

    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    const Vector3 left = Pos(a);
    Frames(20);
    EXPECT_EQ(Pos(a), left) << "nothing moves a disabled agent";

    // The other agent walks through where the disabled one stands: it is no longer in the crowd.
    ASSERT_TRUE(other->SetDestination({left.x - 3, 0, left.z}));
    ASSERT_GT(RunUntil([&] { return Idle(other); }), 0);
    // The goal lies 3 m beyond the disabled agent on the same line, so the straight way leads
    // through its position.
    EXPECT_LT(DistXZ(Pos(other), {left.x - 3, 0, left.z}), 0.1f);

    // Placed 0.4 above the ground so that the height check below shows the agent being put down on
    // the mesh.
    a->transform()->SetPosition({5, 0.4f, 5});
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LT(DistXZ(Pos(a), {5, 0, 5}), 1e-3f);
    EXPECT_NEAR(Pos(a).y, 0.0f, 0.05f) << "placed on the mesh under its transform";
    // The path dropped by disabling does not come back; a new destination has to be set.
    EXPECT_TRUE(Idle(a));
    ASSERT_TRUE(a->SetDestination({-5, 0, 5}));
    ASSERT_GT(RunUntil([&] { return Idle(a); }), 0);
    EXPECT_LT(DistXZ(Pos(a), {-5, 0, 5}), 0.1f);
}

// The build runs inside the agent's own enabling, and a new mesh also takes in waiting agents, so
// one agent could be added by both routes.
TEST_F(NavTest, TheAgentWhoseArrivalBuildsTheMeshJoinsTheCrowdOnce) {
    Ground(30, 30);
    NavAgent* a = Agent({-10, 0, 0});  // enabling it builds the mesh
    // Scans every slot because inactive ones stay in the array; a missing crowd counts as zero
    // agents.
    auto activeCrowdAgents = [&] {
        int n = 0;
        NavCrowd* crowd = nav().crowd();
        for (int i = 0; crowd && i < crowd->capacity(); ++i)
            n += crowd->agent(i)->active ? 1 : 0;
        return n;
    };
    EXPECT_EQ(activeCrowdAgents(), 1);
    a->SetEnabled(false);
    EXPECT_EQ(activeCrowdAgents(), 0) << "no copy is left behind to block others";
}

TEST_F(NavTest, MovingAnAgentsTransformTeleportsItAndWarpForgetsThePath) {
    Ground(30, 30);
    NavAgent* a = Agent({-10, 0, 0});
    const Vector3 goal(10, 0, 10);
    ASSERT_TRUE(a->SetDestination(goal));
    Frames(20);

    a->transform()->SetPosition({0, 0, 10});  // knocked aside by game code
    Frames(1);
    // The tolerance leaves room for the step the agent may take towards its goal in that same
    // frame.
    EXPECT_LT(DistXZ(Pos(a), {0, 0, 10}), 0.2f);
    ASSERT_GT(RunUntil([&] { return Idle(a); }), 0);
    EXPECT_LT(DistXZ(Pos(a), goal), 0.1f) << "keeps its destination";

    ASSERT_TRUE(a->SetDestination({-10, 0, -10}));
    Frames(5);
    EXPECT_TRUE(a->Warp({3, 0, -3}));
    // Checked without running a frame, as Warp moves the agent at once.
    EXPECT_LT(DistXZ(Pos(a), {3, 0, -3}), 1e-3f);
    EXPECT_TRUE(Idle(a));
    Frames(20);
    EXPECT_LT(DistXZ(Pos(a), {3, 0, -3}), 1e-3f);
    EXPECT_FALSE(a->Warp({100, 0, 100}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Warp target"));
}

TEST_F(NavTest, SameScenarioGivesTheSamePositions) {
    auto run = [this] {
        // Eight agents crossing each other in the corridor while a tower comes and goes.
        Corridor();
        std::vector<NavAgent*> agents;
        for (int i = 0; i < 8; ++i) {
            // Even agents walk from x = -12 to 12 and odd ones the other way, each to the mirrored
            // z, so their lines cross near the gap.
            const float side = i % 2 ? 1.0f : -1.0f;
            NavAgent* a = Agent({side * 12.0f, 0, -3.0f + static_cast<float>(i) * 0.8f});
            a->stoppingDistance = 0.3f;
            a->SetDestination({-side * 12.0f, 0, 3.0f - static_cast<float>(i) * 0.8f});
            agents.push_back(a);
        }
        std::vector<Vector3> trace;
        NavObstacle* tower = nullptr;
        for (int frame = 0; frame < 400; ++frame) {
            if (frame == 60) tower = Obstacle({0, 1, 0}, {1, 2, 3});
            if (frame == 200) Destroy(tower->sceneObject());
            world->Frame(0.02f);
            for (NavAgent* a : agents)
                trace.push_back(Pos(a));
        }
        return trace;
    };
    const std::vector<Vector3> first = run();
    // The old world is destroyed before the new one is made. The map and surface pointers belonged
    // to it and must be replaced before the second run.
    world.reset();
    world = std::make_unique<World>();
    map = Make("map");
    surface = map->Add<NavSurface>();
    const std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance: any dependence on leftover state or on varying order shows up as
    // a difference.
    EXPECT_TRUE(first == second);
    EXPECT_NE(first.front(), first.back()) << "the agents moved";
}

TEST_F(NavTest, BadPlacementsAndDestinationsAreLoggedAndReportedOffTheMesh) {
    Ground(20, 20);
    NavAgent* a = Agent({0, 0, 0});

    EXPECT_FALSE(a->SetDestination({100, 0, 100}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is not on or near the navigation mesh"));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());

    EXPECT_FALSE(a->SetDestination({std::nanf(""), 0, 0}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not finite"));

    // SetDestination still accepts the request; the bad speed is noticed and logged once frames
    // run.
    a->speed = std::nanf("");
    ASSERT_TRUE(a->SetDestination({5, 0, 5}));
    Frames(20);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not a number"));
    // NaN never equals itself, so this comparison fails if a coordinate became one.
    EXPECT_EQ(Pos(a), Pos(a)) << "position stays a number";
    a->speed = 3.5f;

    // The earlier warning contains the same words and would satisfy the check below if it stayed
    // in the log.
    Log::Clear();
    NavAgent* lost = Agent({60, 0, 60}, "lost");
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not on or near the navigation mesh"));
    EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
    Frames(5);
    EXPECT_EQ(Pos(lost), Vector3(60, 0, 60));
    EXPECT_TRUE(lost->Warp({2, 0, 2}));
    EXPECT_TRUE(lost->isOnNavMesh());
}

TEST_F(NavTest, SceneWithoutWalkableGeometryLeavesAgentsOffTheMesh) {
    Box({0, 2, 0}, {0.2f, 4, 20});  // a wall: nothing to stand on
    NavAgent* a = Agent({0, 0, 0});
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "No walkable geometry"));
    EXPECT_FALSE(nav().hasMesh());
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({1, 0, 1}));
    Frames(5);
    EXPECT_EQ(Pos(a), Vector3(0, 0, 0));
}

TEST_F(NavTest, RebuildingKeepsDestinationsAndDisablingTheSurfaceRemovesItsMesh) {
    Ground(20, 20);
    NavAgent* a = Agent({0, 0, 0});
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({8, 0, 8}));
    Frames(10);
    // Spans the full 20 m width at z = 4, between the agent's start and its goal at z = 8, so only
    // a partial path remains.
    Box({0, 1, 4}, {20, 2, 1});  // a wall added to the scene: rebuild on request
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(a->pathPending()) << "plans again for the same destination";
    ASSERT_GT(RunUntil([&] { return !a->pathPending(); }), 0);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);

    surface->SetEnabled(false);
    EXPECT_FALSE(nav().hasMesh());
    EXPECT_FALSE(a->isOnNavMesh());
    surface->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(nav().hasMesh());
    EXPECT_TRUE(a->isOnNavMesh()) << "waiting agents are placed on the new mesh";
}

TEST_F(NavTest, NonCarvingObstacleIsSteeredAroundWithoutCuttingTheMesh) {
    Ground(20, 20);
    NavObstacle* rock = Obstacle({0, 1, 0}, {1, 2, 1}, false);
    rock->shape = NavObstacleShape::Cylinder;
    rock->radius = 0.5f;
    NavAgent* a = Agent({-6, 0, 0.05f});
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    float closest = 100.0f;
    // The condition also records the nearest approach each time it is evaluated.
    ASSERT_GT(RunUntil([&] {
                  closest = std::min(closest, DistXZ(Pos(a), {0, 0, 0}));
                  return Idle(a);
              }),
              0);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(rock->isCarving());
    // Measured from the rock's centre, so 0.6 means its 0.5 radius plus a margin.
    EXPECT_GT(closest, 0.6f) << "kept clear of the rock";
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f)) << "the mesh under it is whole";

    // Switching the flag on a live obstacle cuts the mesh within a frame, and the sample that
    // succeeded above now fails.
    rock->carving = true;
    Frames(1);
    EXPECT_TRUE(rock->isCarving());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f));
}

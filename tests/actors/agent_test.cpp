/*
 * Checks how nodes pick a successor or a random point, and how units walk from node to node. The
 * graph tests call the nodes directly, while the unit tests spawn a `FlyingAgent` from a template,
 * aim it through its start node or with `SetNode` and then `MoveToNode`, and step the world until
 * its state or node changes. A fixed selector keeps its position between calls, so the number of
 * times it is asked decides the expected node. The random tests compare counts over thousands of
 * draws with a tolerance instead of an exact sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/flying_agent.h"
#include "unit_fixture.h"

using namespace Rampart;
using Platform::Vector3;
using Testing::UnitTest;

namespace {

class NodeGraphTest : public UnitTest {};

// The fixed selector steps before it reads. With three links the four calls land on indices 1, 2,
// 0 and 1, which covers the wrap back to the first link too.
TEST_F(NodeGraphTest, AFixedSelectorCyclesFromTheSecondNode) {
    Node* a = NodeAt("a", {0, 0, 0}, 0);
    Node* b = NodeAt("b", {1, 0, 0}, 0);
    Node* c = NodeAt("c", {2, 0, 0}, 0);
    Node* hub = NodeAt("hub", {3, 0, 0}, 0);
    Link(hub, {a, b, c});
    std::vector<Node*> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(hub->GetNextNode());
    EXPECT_EQ(order, (std::vector<Node*>{b, c, a, b}));

    // With one link the step wraps straight back to the same node. An empty list gives null here,
    // whereas the random selector below throws.
    Node* single = NodeAt("single", {4, 0, 0}, 0);
    Link(single, {a});
    EXPECT_EQ(single->GetNextNode(), a);
    EXPECT_EQ(single->GetNextNode(), a);
    Node* empty = NodeAt("empty", {5, 0, 0}, 0);
    Link(empty, {});
    EXPECT_EQ(empty->GetNextNode(), nullptr);
    EXPECT_EQ(a->GetNextNode(), nullptr) << "no selector: a final node";
}

// `light` keeps its default weight. Expecting 3000 of 4000 draws for a weight of 3 means that
// default has to be 1. The spread of such a count is about 27, so the tolerance of 120 leaves more
// than four times that.
TEST_F(NodeGraphTest, ARandomSelectorFollowsTheWeights) {
    Node* heavy = NodeAt("heavy", {0, 0, 0}, 0);
    Node* light = NodeAt("light", {1, 0, 0}, 0);
    heavy->weight = 3;
    Node* fork = NodeAt("fork", {2, 0, 0}, 0);
    Link<RandomNodeSelector>(fork, {heavy, light});
    int heavyCount = 0;
    for (int i = 0; i < 4000; ++i)
        heavyCount += fork->GetNextNode() == heavy;
    EXPECT_NEAR(heavyCount, 3000, 120);

    // A weighted draw has nothing to choose from in an empty list, and callers get an exception
    // rather than null.
    Node* nowhere = NodeAt("nowhere", {3, 0, 0}, 0);
    Link<RandomNodeSelector>(nowhere, {});
    EXPECT_THROW(nowhere->GetNextNode(), Platform::ArgumentError);
}

TEST_F(NodeGraphTest, AreasSpreadPointsByTriangleArea) {
    // The legs are 3 and 4 long, so the area is 3 * 4 / 2 = 6.
    const Triangle t({0, 0, 0}, {3, 0, 0}, {0, 0, 4});
    EXPECT_FLOAT_EQ(t.area, 6.0f);
    // Areas 2 and 6, side by side along x.
    MeshObject mesh(
        {Triangle({0, 0, 0}, {2, 0, 0}, {0, 0, 2}), Triangle({10, 0, 0}, {13, 0, 0}, {10, 0, 4})});
    EXPECT_FLOAT_EQ(mesh.completeArea, 8.0f);
    // The small triangle holds 2 of the 8 units of area, so a quarter of the 4000 points, 1000,
    // should fall in it. Choosing triangles evenly would give about 2000.
    int inSmall = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 p = mesh.RandomPointInMesh();
        // The small triangle ends at x = 2 and the large one starts at x = 10, so any limit
        // between them tells the two apart.
        if (p.x < 5) {
            ++inSmall;
            EXPECT_LE(p.x + p.z, 2.0f + 1e-4f);
        } else {
            // This is the slanted edge of the large triangle, from 3 along x to 4 along z; points
            // beyond it give a sum above 1.
            EXPECT_LE((p.x - 10) / 3 + p.z / 4, 1.0f + 1e-4f);
        }
        ASSERT_GE(p.x, 0.0f);
        ASSERT_GE(p.z, 0.0f);
    }
    EXPECT_NEAR(inSmall, 1000, 90);

    // A node without an area answers with its own position.
    Node* bare = NodeAt("bare", {4, 1, 5}, 0);
    EXPECT_EQ(bare->GetRandomPointInNodeArea(), Vector3(4, 1, 5));
    Node* wide = NodeAt("wide", {10, 0, 0}, 0);
    // Turned by 45 degrees, a square reaching 2 m each way has its corners on the axes at 2 *
    // 1.41421 = 2.828 m, so |x| + |z| stays within that. Were the turn ignored, points near the
    // corners would reach almost 4 and fail.
    Area(wide, 2.0f)->transform()->SetLocalEulerAngles({0, 45, 0});
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = wide->GetRandomPointInNodeArea();
        EXPECT_NEAR(p.y, 2.0f, 1e-5f) << "the area's own height";
        EXPECT_LE(std::abs(p.x - 10) + std::abs(p.z), 2.0f * 1.41422f) << "inside the turned square";
    }
    // An area whose mesh has no triangles falls back to the node's position and logs an error, so
    // the unit still gets a usable point.
    Node* broken = NodeAt("broken", {-4, 0, 0}, 0);
    Area(broken, 1.0f)->meshObject = MeshObject();
    EXPECT_EQ(broken->GetRandomPointInNodeArea(), Vector3(-4, 0, 0));
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "[LEVEL] The area of this node is empty"));
}

class AgentTest : public UnitTest {};

// The volume of `stranger` lies on the way but is not the node the unit is heading for, so passing
// through must not send it to `elsewhere`. Both links of a selector name the same node, which
// keeps the route the same however often the selector is asked.
TEST_F(AgentTest, UnitsWalkTheGraphPastStrangeNodesToTheFinalNode) {
    LevelManager* level = Level();
    Node* start = NodeAt("start", {-20, 0, 0}, 3);
    Node* mid = NodeAt("mid", {0, 0, 0});
    Area(mid, 1.5f);
    Node* end = NodeAt("end", {20, 0, 0});
    Node* stranger = NodeAt("stranger", {10, 0, 0}, 4);  // across the way to the end
    Node* elsewhere = NodeAt("elsewhere", {10, 0, 8});
    Link(start, {mid, mid});
    Link(mid, {end, end});
    Link(stranger, {elsewhere, elsewhere});

    auto* unit = Spawn<FlyingAgent>(UnitTemplate<FlyingAgent>(), start);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(enemyCounts, (std::vector<int>{1}));
    EXPECT_EQ(unit->state, Agent::State::OnCompletePath);
    std::vector<Node*> reached;
    unit->destinationReached.Subscribe([&](Node* n) { reached.push_back(n); });
    // Destinations are noted whenever they change. Entry 0 is the one held right after the spawn,
    // entry 1 a point in the area of `mid`, and the last one the position of `end`.
    std::vector<Vector3> destinations{unit->destination()};
    ASSERT_GT(RunUntil([&] {
                  if (destinations.empty() || destinations.back() != unit->destination())
                      destinations.push_back(unit->destination());
                  return unit->state == Agent::State::PathComplete;
              }),
              0);
    EXPECT_EQ(reached, (std::vector<Node*>{end}));
    EXPECT_EQ(unit->currentNode(), end);
    EXPECT_TRUE(unit->navAgent()->isStopped);
    // Mid's area is lifted 2 m, but units aim at the node's own height.
    ASSERT_GE(destinations.size(), 3u);
    EXPECT_EQ(destinations[1].y, 0.0f);
    EXPECT_LE(std::abs(destinations[1].x), 1.5f);
    EXPECT_LE(std::abs(destinations[1].z), 1.5f);
    EXPECT_EQ(destinations.back(), Vector3(20, 0, 0));
    Frames(50);
    EXPECT_EQ(reached.size(), 1u) << "arrives once";
    EXPECT_LT(Platform::Math::Distance(unit->transform()->position(), {20, 0, 0}), 2.0f);
    EXPECT_EQ(level->numberOfEnemies(), 1);

    Platform::Log::Clear();
    // With no current node, passing `end` does not match and is ignored before anything is logged.
    // Passing null does match the null current node, gets past that test and reaches the error.
    unit->SetNode(nullptr);
    unit->GetNextNode(end);
    EXPECT_FALSE(Platform::Log::Contains("Cannot find current node")) << "a node it is not heading for";
    unit->GetNextNode(nullptr);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "Cannot find current node"));
}

TEST_F(AgentTest, AnIdleUnitNearItsPointCountsAsArrivedAndAsksTheSelectorTwice) {
    Node* a = NodeAt("a", {10, 0, 5});
    Node* b = NodeAt("b", {10, 0, -5});
    Node* c = NodeAt("c", {-10, 0, 5});
    Node* silent = NodeAt("silent", {0, 0, 0}, 0);  // no volume: only the recovery notices arrival
    Link(silent, {a, b, c});
    Node* start = NodeAt("start", {-8, 0, -6}, 0);
    auto* unit = Spawn<FlyingAgent>(UnitTemplate<FlyingAgent>(), start);
    unit->SetNode(silent);
    unit->MoveToNode();
    ASSERT_GT(RunUntil([&] { return unit->currentNode() != silent; }), 0);
    // The selector starts at `a`: the test for a next node moves it to `b`, and the advance moves
    // it on to `c`. Asking once would leave the unit heading for `b`.
    EXPECT_EQ(unit->currentNode(), c) << "the test and the advance both moved the fixed selector";
}

TEST_F(AgentTest, RemovedUnitsAreCountedOutOnceAndGoBackToTheirPool) {
    LevelManager* level = Level();
    Pools();
    Node* start = NodeAt("start", {-20, 0, 0}, 3);
    Node* end = NodeAt("end", {20, 0, 0});
    Link(start, {end, end});
    Platform::SceneObject* unitTemplate = UnitTemplate<FlyingAgent>();
    auto* first = Spawn<FlyingAgent>(unitTemplate, start);
    auto* second = Spawn<FlyingAgent>(unitTemplate, start);
    Frames(20);
    EXPECT_EQ(level->numberOfEnemies(), 2);
    int removals = 0;
    first->removed.Subscribe([&](DamageableBehaviour*) { ++removals; });
    first->Kill();  // death removes
    second->Remove();
    EXPECT_EQ(removals, 1);
    // Each spawn and each removal reports the new count: up to 1 and 2, then down to 1 and 0. A
    // death that was counted apart from its removal would add an entry.
    EXPECT_EQ(enemyCounts, (std::vector<int>{1, 2, 1, 0}));
    for (FlyingAgent* u : {first, second}) {
        EXPECT_FALSE(u->sceneObject()->activeSelf());
        EXPECT_FALSE(u->navAgent()->enabled());
    }
    // Reused: last returned first, walking again at full health.
    auto* again = Spawn<FlyingAgent>(unitTemplate, start);
    // `second` was returned after `first`, so the pool hands it out first.
    EXPECT_EQ(again, second);
    EXPECT_EQ(again->configuration.currentHealth(), again->configuration.maxHealth);
    EXPECT_TRUE(again->navAgent()->enabled());
    EXPECT_EQ(level->numberOfEnemies(), 1);
    EXPECT_GT(RunUntil([&] { return again->currentNode() == end && again->navAgent()->hasPath(); }), 0);
}

TEST_F(AgentTest, AFlyingUnitPushesThroughAWallThatBlocksItsPath) {
    Box({0, 1, 0}, {1, 2, 20});  // a wall right across the field
    Node* start = NodeAt("start", {-12, 0, 0}, 0);
    Node* target = NodeAt("target", {12, 0, 0});
    auto* unit = Spawn<FlyingAgent>(UnitTemplate<FlyingAgent>(), start);
    unit->SetNode(target);
    unit->MoveToNode();
    // The order of the two waits matters: the unit first follows the partial path and starts
    // pushing only near its end, still on the near side of the wall.
    ASSERT_GT(RunUntil([&] { return unit->state == Agent::State::OnPartialPath; }), 0);
    ASSERT_GT(RunUntil([&] { return unit->state == Agent::State::PushingThrough; }), 0);
    EXPECT_FALSE(unit->navAgent()->enabled());
    EXPECT_LT(unit->transform()->position().x, 0.0f) << "it stopped at the end of its partial path";
    // A second of flying straight at the target at the agent's speed carries it over the wall.
    ASSERT_GT(RunUntil([&] { return unit->state != Agent::State::PushingThrough; }), 0);
    // The wall is 1 m thick around x = 0, so x above 1 is clear of its far face at 0.5.
    EXPECT_GT(unit->transform()->position().x, 1.0f);
    EXPECT_TRUE(unit->navAgent()->enabled());
    EXPECT_EQ(unit->state, Agent::State::OnCompletePath);
    ASSERT_GT(RunUntil([&] { return unit->state == Agent::State::PathComplete; }), 0);
}

}  // namespace

namespace {

// Something outside holds a walking unit in place: after its configured time without getting
// closer to its path's end it plans again, and the log says so; left alone it walks on.
TEST_F(AgentTest, AUnitWithoutProgressAlongItsPathIsPlannedAgainAndLogged) {
    Node* start = NodeAt("start", {-20, 0, 0}, 3);
    Node* end = NodeAt("end", {20, 0, 0});
    Link(start, {end});
    auto* unit = Spawn<FlyingAgent>(UnitTemplate<FlyingAgent>(), start);
    ASSERT_NE(unit, nullptr);
    unit->stuckReplanTime = 1.0f;
    // Waiting for a path to `end` makes sure the hold starts on that leg and not while the unit is
    // still leaving `start`.
    ASSERT_GT(
        RunUntil([&] { return unit->destination() == Vector3(20, 0, 0) && unit->navAgent()->hasPath(); }), 0);
    Frames(5);
    const Vector3 held = unit->transform()->position();
    int frames = 0;
    for (; frames < 200 && !Platform::Log::Contains("made no progress"); ++frames) {
        // Putting the unit back before each frame cancels what it walked in the last one. At 0.02
        // s a frame the 1 s limit takes about 50 frames, well inside the loop's 200.
        unit->transform()->SetPosition(held);
        world->Frame(0.02f);
    }
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Warning,
                                        "[AGENT] unit made no progress along its path for 1 s at ("));
    EXPECT_NEAR(frames * 0.02f, 1.0f, 0.1f);
    EXPECT_TRUE(unit->navAgent()->pathPending() || unit->navAgent()->hasPath()) << "planned again";

    // The old warning has to go first, or the last check would find it again.
    Platform::Log::Clear();
    EXPECT_GT(RunUntil([&] { return unit->state == Agent::State::PathComplete; }), 0);
    EXPECT_FALSE(Platform::Log::Contains("made no progress")) << "a walking unit is left alone";
}

}  // namespace

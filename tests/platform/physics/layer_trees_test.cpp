// Colliders of a layer that never collides with itself live in a broadphase tree of their own:
// the contacts, events and queries must be exactly those of one shared tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using Platform::SceneObject;
using Platform::Vector3;

constexpr int k_Crowd = 8;   // never collides with itself
constexpr int k_Flyers = 9;  // never collides with itself, does collide with the crowd

class LayerTreesTest : public Testing::PhysicsTest {
protected:
    // A crowd of kinematic boxes packed close enough that their bounds overlap, walking through
    // static trigger zones, with kinematic flyers crossing them and a falling dynamic ball.
    void Build(bool separateTrees) {
        Restart();
        physics().SetSeparateLayerTrees(separateTrees);
        physics().SetLayerCollision(k_Crowd, k_Crowd, false);
        physics().SetLayerCollision(k_Flyers, k_Flyers, false);
        for (int i = 0; i < 4; ++i) {
            SceneObject* zone = At("zone" + std::to_string(i), {static_cast<float>(i) * 4.0f, 0, 0});
            Box(zone, Vector3(2.0f), true);
            Listen(zone);
        }
        for (int i = 0; i < 24; ++i) {
            SceneObject* unit = At("unit" + std::to_string(i), {-6.0f + static_cast<float>(i % 6) * 0.5f, 0,
                                                                static_cast<float>(i / 6) * 0.5f - 0.75f});
            unit->layer = k_Crowd;
            Box(unit, Vector3(0.6f));
            Kinematic(unit);
            Listen(unit);
            crowd.push_back(unit);
        }
        for (int i = 0; i < 3; ++i) {
            SceneObject* flyer = At("flyer" + std::to_string(i), {static_cast<float>(i) * 5.0f, 0, -6.0f});
            flyer->layer = k_Flyers;
            Sphere(flyer, 0.3f, true);
            Kinematic(flyer);
            flyers.push_back(flyer);
        }
        SceneObject* ball = At("ball", {6, 3, 0});
        Sphere(ball, 0.25f);
        ball->Add<Platform::RigidBody>();
        Listen(ball);
    }
    // Moves everything one step: the crowd along +x, the flyers along +z.
    void Walk(int steps) {
        for (int s = 0; s < steps; ++s) {
            for (SceneObject* unit : crowd)
                unit->transform()->SetPosition(unit->transform()->position() + Vector3(0.15f, 0, 0));
            for (SceneObject* flyer : flyers)
                flyer->transform()->SetPosition(flyer->transform()->position() + Vector3(0, 0, 0.2f));
            Steps(1);
            log.push_back(std::to_string(physics().touchingPairCount()));
        }
    }
    // What a query sees of the crowd now.
    std::vector<std::string> Queries() {
        std::vector<std::string> seen;
        Platform::RaycastHit hit;
        if (physics().Raycast({-20, 0, 0}, {1, 0, 0}, hit, 100.0f))
            seen.push_back("ray " + hit.collider->name());
        std::vector<Platform::Collider*> found(64);
        const int n = physics().OverlapSphere(crowd[5]->transform()->position(), 1.0f, found);
        for (int i = 0; i < n; ++i)
            seen.push_back("overlap " + found[static_cast<std::size_t>(i)]->name());
        return seen;
    }

    std::vector<SceneObject*> crowd, flyers;
    std::vector<std::string> log;
};

TEST_F(LayerTreesTest, SeparateTreesGiveTheSameEventsAndQueries) {
    struct Run {
        std::vector<std::string> events, touching, queries;
    };
    Run runs[2];
    for (bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate trees" : "one tree");
        crowd.clear();
        flyers.clear();
        log.clear();
        Build(separate);
        Walk(40);
        Run& run = runs[separate];
        run.queries = Queries();
        // A layer that starts colliding with itself pairs its members, and stops again.
        physics().SetLayerCollision(k_Crowd, k_Crowd, true);
        Walk(5);
        physics().SetLayerCollision(k_Crowd, k_Crowd, false);
        Walk(5);
        run.events = lines;
        run.touching = log;
    }
    EXPECT_FALSE(runs[0].events.empty());
    EXPECT_EQ(runs[1].events, runs[0].events);
    EXPECT_EQ(runs[1].touching, runs[0].touching);
    EXPECT_EQ(runs[1].queries, runs[0].queries);
    // The crowd's members touch each other only while their layer collides with itself.
    EXPECT_GT(std::stoi(runs[1].touching[44]), std::stoi(runs[1].touching[39]));
    EXPECT_EQ(runs[1].touching[49], runs[0].touching[49]);
}

// A layer tree's leaves are grown along each collider's motion, so that most steps leave the tree
// alone. What touches must still follow the shapes: a trigger skimming past a wall inside its grown
// leaf never enters, a mover taking long strides still meets what it lands on, and a collider
// whose leaf is re-sorted while it overlaps something keeps the pair without a new entry.
TEST_F(LayerTreesTest, GrownLeavesReportOnlyWhatTheShapesTouch) {
    std::vector<std::string> events[2];
    for (bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "separate trees" : "one tree");
        Restart();
        physics().SetSeparateLayerTrees(separate);
        physics().SetLayerCollision(k_Crowd, k_Crowd, false);
        SceneObject* wall = At("wall", {0, 0, 0});
        Box(wall, {40.0f, 2.0f, 1.0f});
        Listen(wall);
        SceneObject* post = At("post", {30, 0, 10});
        Box(post, Vector3(2.0f));
        Listen(post);
        SceneObject* zone = At("zone", {-30, 0, 10});
        Box(zone, Vector3(10.0f), true);
        Listen(zone);
        // 3 cm to 7 cm from the wall's face, wandering along it.
        SceneObject* skimmer = At("skimmer", {-15, 0, 1.05f});
        skimmer->layer = k_Crowd;
        Sphere(skimmer, 0.5f, true);
        Kinematic(skimmer);
        Listen(skimmer);
        SceneObject* strider = At("strider", {0, 0, 10});
        strider->layer = k_Crowd;
        Sphere(strider, 0.25f, true);
        Kinematic(strider);
        Listen(strider);
        SceneObject* wanderer = At("wanderer", {-30, 0, 10});
        wanderer->layer = k_Crowd;
        Sphere(wanderer, 0.3f);
        Kinematic(wanderer);
        Listen(wanderer);
        int untouchedPairs = 0;  // pairs the broadphase tracks beyond those touching, at their most
        for (int s = 1; s <= 150; ++s) {
            const float jitter = 0.02f * static_cast<float>((s * 7) % 5 - 2) / 2.0f;
            skimmer->transform()->SetPosition({-15.0f + 0.1f * static_cast<float>(s), 0, 1.05f + jitter});
            // 3 m a step: on the post at the tenth step only.
            strider->transform()->SetPosition({std::min(3.0f * static_cast<float>(s), 60.0f), 0, 10});
            // Small steps that keep turning, well inside the zone.
            const float turn = 0.4f * static_cast<float>(s);
            wanderer->transform()->SetPosition(
                {-30.0f + 2.0f * std::cos(turn), 0, 10.0f + 2.0f * std::sin(turn)});
            Steps(1);
            // From the twentieth step the strider stands far beyond the post: only the skimmer
            // comes near anything it does not touch.
            if (s >= 20)
                untouchedPairs =
                    std::max(untouchedPairs, physics().broadphasePairCount() - physics().touchingPairCount());
            if (s == 10) {
                EXPECT_EQ(physics().touchingPairCount(), 2) << "the strider on the post";
            }
        }
        // The skimmer's grown leaf reaches the wall: the pair is tracked, yet it never touched.
        EXPECT_GE(untouchedPairs, 1);
        skimmer->transform()->SetPosition({0, 0, 0.95f});
        Steps(1);
        events[separate] = lines;
    }
    const std::vector<std::string> expected = {
        "zone enters wanderer", "wanderer enters zone",  // at the first step, and only then
        "post enters strider",  "strider enters post",   // the tenth step
        "post exits strider",   "strider exits post",    // the eleventh
        "wall enters skimmer",  "skimmer enters wall",   // pushed 5 cm into the wall
    };
    EXPECT_EQ(events[0], expected);
    EXPECT_EQ(events[1], expected);
}

}  // namespace

// Colliders of a layer that never collides with itself live in a broadphase tree of their own:
// the contacts, events and queries must be exactly those of one shared tree.

#include <gtest/gtest.h>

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

TEST_F(LayerTreesTest, SeparateTreesGiveTheSameEventsAndQueriesWithFewerPairs) {
    struct Run {
        std::vector<std::string> events, touching, queries;
        int broadphasePairs = 0;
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
        run.broadphasePairs = physics().broadphasePairCount();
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
    EXPECT_LE(runs[1].broadphasePairs, runs[0].broadphasePairs);
}

}  // namespace

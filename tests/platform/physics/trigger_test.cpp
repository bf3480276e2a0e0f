#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using namespace Platform;
using Testing::PhysicsTest;

class TriggerTest : public PhysicsTest {
protected:
    // A 2 m trigger box at the origin and a small sphere that the test moves along x.
    void SetUpPair(bool zoneBody, bool moverBody) {
        zone = At("zone", Vector3(0.0f));
        zoneCollider = Box(zone, Vector3(2.0f), true);
        if (zoneBody) Kinematic(zone);
        Listen(zone);
        mover = At("mover", Vector3(-3.1f, 0, 0));
        moverCollider = Sphere(mover, 0.25f);
        if (moverBody) Kinematic(mover);
        Listen(mover);
    }
    // Moves the mover 0.25 m along x per frame for n frames; returns the frames (1-based) in which
    // callbacks arrived, one entry per line.
    std::vector<int> Walk(int n) {
        std::vector<int> frames;
        for (int i = 1; i <= n; ++i) {
            const std::size_t before = lines.size();
            mover->transform()->Translate(Vector3(0.25f, 0, 0), Space::World);
            Steps(1);
            for (std::size_t k = before; k < lines.size(); ++k)
                frames.push_back(i);
        }
        return frames;
    }

    SceneObject* zone = nullptr;
    SceneObject* mover = nullptr;
    BoxCollider* zoneCollider = nullptr;
    SphereCollider* moverCollider = nullptr;
};

TEST_F(TriggerTest, PairsNeedARigidBodyAndCollidingLayers) {
    struct Case {
        const char* name;
        bool zoneBody, moverBody;
        int moverLayer;
        bool layersCollide;
        bool reports;
    };
    const Case cases[] = {
        {"no rigid body", false, false, 0, true, false},
        {"kinematic mover", false, true, 0, true, true},
        {"kinematic zone, bare mover", true, false, 0, true, true},
        {"both kinematic", true, true, 0, true, true},
        {"other layer, colliding", false, true, 5, true, true},
        {"other layer, not colliding", false, true, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        physics().SetLayerCollision(0, 5, c.layersCollide);
        SetUpPair(c.zoneBody, c.moverBody);
        mover->layer = c.moverLayer;
        const std::vector<int> frames = Walk(20);
        if (!c.reports) {
            EXPECT_TRUE(lines.empty());
        } else {
            // The sphere first overlaps the box after 8 moves and leaves it after 18; both objects hear
            // of it, the zone first because its collider was enabled first.
            EXPECT_EQ(lines, (std::vector<std::string>{"zone enters mover", "mover enters zone",
                                                       "zone exits mover", "mover exits zone"}));
            EXPECT_EQ(frames, (std::vector<int>{8, 8, 18, 18}));
        }
    }
}

// Zones of every shape, turned and off-centre, against the walking sphere: each pair enters on
// the first step the shapes overlap and exits on the first they are apart.
TEST_F(TriggerTest, ZonesOfEveryShapeReportTheStepsTheShapesOverlap) {
    struct Case {
        const char* name;
        int shape;  // 0 box, 1 capsule, 2 sphere
        Vector3 center;
        float yaw;
        std::vector<int> frames;
    };
    const Case cases[] = {
        // A 2 m cube turned by 45 degrees reaches 1.41 m along x: overlaps from x = -1.66 to 1.66.
        {"turned box", 0, Vector3(0.0f), 45.0f, {6, 6, 20, 20}},
        // Radius 0.5 across the walk: from x = -0.75 to 0.75.
        {"capsule across", 1, Vector3(0.0f), 0.0f, {10, 10, 16, 16}},
        // The same, its centre 0.5 m along x: from x = -0.25 to 1.25.
        {"capsule off centre", 1, Vector3(0.5f, 0, 0), 0.0f, {12, 12, 18, 18}},
        // Radius 1 with its centre 1.22 m to the side: within the walking sphere's reach (0.25) from
        // x = -0.27 to 0.27.
        {"sphere beside", 2, Vector3(0, 0, 1.22f), 0.0f, {12, 12, 14, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        zone = At("zone", Vector3(0.0f));
        zone->transform()->SetEulerAngles(Vector3(0, c.yaw, 0));
        if (c.shape == 0) {
            Box(zone, Vector3(2.0f), true);
        } else if (c.shape == 1) {
            auto* capsule = zone->Add<CapsuleCollider>();
            capsule->SetRadius(0.5f);
            capsule->SetHeight(2.0f);
            capsule->SetAxis(2);
            capsule->SetCenter(c.center);
            capsule->SetTrigger(true);
        } else {
            auto* sphere = Sphere(zone, 1.0f, true);
            sphere->SetCenter(c.center);
        }
        Listen(zone);
        mover = At("mover", Vector3(-3.1f, 0, 0));
        Sphere(mover, 0.25f);
        Kinematic(mover);
        Listen(mover);
        EXPECT_EQ(Walk(24), c.frames);
    }
}

// A solid that becomes a trigger while it touches: the pair starts again as a trigger pair, and
// ends when the two part.
TEST_F(TriggerTest, ASolidTurnedTriggerWhileTouchingEntersAndExitsAsATrigger) {
    SetUpPair(false, true);
    zoneCollider->SetTrigger(false);
    mover->transform()->SetPosition(Vector3(-1.2f, 0, 0));
    Steps(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"zone hits mover", "mover hits zone"}));
    lines.clear();
    zoneCollider->SetTrigger(true);
    Steps(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"zone enters mover", "mover enters zone"}));
    lines.clear();
    mover->transform()->SetPosition(Vector3(-1.3f, 0, 0));
    Steps(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"zone exits mover", "mover exits zone"}));
    EXPECT_EQ(physics().touchingPairCount(), 0);
}

TEST_F(TriggerTest, LeavingThePhysicsEndsPairsWithoutExit) {
    struct Case {
        const char* name;
        void (*leave)(SceneObject* mover, SphereCollider* collider);
        void (*back)(SceneObject* mover, SphereCollider* collider);
    };
    const Case cases[] = {
        {"collider disabled", [](SceneObject*, SphereCollider* c) { c->SetEnabled(false); },
         [](SceneObject*, SphereCollider* c) { c->SetEnabled(true); }},
        {"object deactivated", [](SceneObject* o, SphereCollider*) { o->SetActive(false); },
         [](SceneObject* o, SphereCollider*) { o->SetActive(true); }},
        {"parent deactivated",
         [](SceneObject* o, SphereCollider*) { o->transform()->parent()->sceneObject()->SetActive(false); },
         [](SceneObject* o, SphereCollider*) { o->transform()->parent()->sceneObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUpPair(false, true);
        SceneObject* holder = At("holder", Vector3(0.0f));
        mover->transform()->SetParent(holder->transform());
        mover->transform()->SetPosition(Vector3(0.0f));
        Steps(1);
        ASSERT_EQ(lines.size(), 2u);
        lines.clear();
        c.leave(mover, moverCollider);
        Steps(3);
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_FALSE(moverCollider->isInPhysics());
        c.back(mover, moverCollider);
        Steps(1);
        EXPECT_EQ(lines, (std::vector<std::string>{"zone enters mover", "mover enters zone"}));
    }
}

TEST_F(TriggerTest, DestroyedColliderEndsItsPairsSilently) {
    SetUpPair(false, true);
    mover->transform()->SetPosition(Vector3(0.0f));
    Steps(1);
    lines.clear();
    Platform::Destroy(mover);
    Steps(3);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(physics().touchingPairCount(), 0);
}

TEST_F(TriggerTest, ColliderDisabledAndEnabledWithinAFrameEntersAgain) {
    SetUpPair(false, true);
    mover->transform()->SetPosition(Vector3(0.0f));
    Steps(1);
    lines.clear();
    zoneCollider->SetEnabled(false);
    zoneCollider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"zone enters mover", "mover enters zone"}));
}

TEST_F(TriggerTest, ChildColliderFollowsItsParentAndReportsToTheBodyObject) {
    // The body sits on the parent; the collider is on a scaled child.
    SceneObject* rider = At("rider", Vector3(-5, 0, 0));
    Kinematic(rider);
    Listen(rider);
    SceneObject* hull = At("hull", Vector3(-5, 0, 0), rider);
    Sphere(hull, 0.25f);
    Listen(hull);
    rider->transform()->SetLocalScale(Vector3(4.0f));  // the sphere now reaches 1 m
    zone = At("zone", Vector3(0.0f));
    Box(zone, Vector3(2.0f), true);
    Listen(zone);

    rider->transform()->SetPosition(Vector3(-2.1f, 0, 0));  // 0.1 m short of the box
    Steps(1);
    EXPECT_TRUE(lines.empty());
    rider->transform()->SetPosition(Vector3(-1.9f, 0, 0));
    Steps(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"hull enters zone", "rider enters zone", "zone enters hull"}));
}

TEST_F(TriggerTest, LayerChangesAndIgnoredPairsEndAndRestartPairs) {
    SetUpPair(false, true);
    physics().SetLayerCollision(0, 7, false);
    mover->transform()->SetPosition(Vector3(0.0f));
    Steps(1);
    lines.clear();

    mover->layer = 7;
    Steps(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"zone exits mover", "mover exits zone"}));
    mover->layer = 0;
    Steps(1);
    EXPECT_EQ(lines.size(), 4u);

    lines.clear();
    physics().IgnoreCollision(zoneCollider, moverCollider, true);
    EXPECT_TRUE(physics().IsIgnoringCollision(moverCollider, zoneCollider));
    Steps(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"zone exits mover", "mover exits zone"}));
    physics().IgnoreCollision(zoneCollider, moverCollider, false);
    Steps(1);
    EXPECT_EQ(lines.size(), 4u);
}

// The rules (layers, bodies) decide where the broadphase pairs colliders, so a pair that was never
// allowed is not tracked at all: allowing it later must still start it while nothing moves, and
// forbidding it again must end it with an exit.
TEST_F(TriggerTest, RuleChangesStartAndEndPairsOfCollidersThatStayPut) {
    using Allow = void (*)(PhysicsWorld & physics, SceneObject * mover, bool allowed);
    struct Case {
        const char* name;
        Allow allow;
    };
    const Case cases[] = {
        {"layer pair",
         [](PhysicsWorld& p, SceneObject*, bool allowed) { p.SetLayerCollision(0, 5, allowed); }},
        {"whole matrix",
         [](PhysicsWorld& p, SceneObject*, bool allowed) {
             std::array<uint32_t, 32> masks = p.layerCollisionMasks();
             masks[0] = allowed ? masks[0] | (1u << 5) : masks[0] & ~(1u << 5);
             masks[5] = allowed ? masks[5] | 1u : masks[5] & ~1u;
             p.SetLayerCollisionMasks(masks);
         }},
        {"object layer",
         [](PhysicsWorld& p, SceneObject* m, bool allowed) {
             p.SetLayerCollision(0, 5, false);
             m->layer = allowed ? 6 : 5;
         }},
        // Without its body the mover pairs with no collider that lacks one.
        {"rigid body",
         [](PhysicsWorld&, SceneObject* m, bool allowed) { m->Get<RigidBody>()->SetEnabled(allowed); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUpPair(false, true);
        mover->layer = 5;
        mover->transform()->SetPosition(Vector3(0.0f));
        c.allow(physics(), mover, false);
        Steps(2);
        EXPECT_TRUE(lines.empty());
        c.allow(physics(), mover, true);
        Steps(1);
        EXPECT_EQ(lines, (std::vector<std::string>{"zone enters mover", "mover enters zone"}));
        lines.clear();
        c.allow(physics(), mover, false);
        Steps(1);
        EXPECT_EQ(lines, (std::vector<std::string>{"zone exits mover", "mover exits zone"}));
        Steps(2);
        EXPECT_EQ(lines.size(), 2u);
        EXPECT_EQ(physics().touchingPairCount(), 0);
    }
}

// Ignoring or restoring one pair acts at the next step whether or not either collider already
// ignores others.
TEST_F(TriggerTest, IgnoringAPairActsWhateverElseItsCollidersIgnore) {
    for (const bool othersIgnored : {false, true}) {
        SCOPED_TRACE(othersIgnored ? "both ignore a third collider" : "nothing else ignored");
        Restart();
        SetUpPair(false, true);
        Collider* third = Sphere(At("third", Vector3(20, 0, 0)), 1.0f, true);
        if (othersIgnored) {
            physics().IgnoreCollision(zoneCollider, third, true);
            physics().IgnoreCollision(moverCollider, third, true);
        }
        mover->transform()->SetPosition(Vector3(0.0f));
        Steps(1);
        ASSERT_EQ(lines.size(), 2u);
        lines.clear();
        physics().IgnoreCollision(moverCollider, zoneCollider, true);
        Steps(1);
        EXPECT_EQ(lines, (std::vector<std::string>{"zone exits mover", "mover exits zone"}));
        lines.clear();
        physics().IgnoreCollision(zoneCollider, moverCollider, false);
        Steps(1);
        EXPECT_EQ(lines, (std::vector<std::string>{"zone enters mover", "mover enters zone"}));
        EXPECT_EQ(physics().IsIgnoringCollision(moverCollider, third), othersIgnored);
    }
}

// Several movers share one zone; one of them leaves the physics and comes back, or is destroyed
// and a new collider takes its place (reusing what the old one left). The others' pairs go on
// untouched, and the newcomer starts clean: no pair and no ignored collider of the old one.
TEST_F(TriggerTest, ALeavingColliderEndsOnlyItsOwnPairs) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed and replaced" : "deactivated and back");
        Restart();
        zone = At("zone", Vector3(0.0f));
        Box(zone, Vector3(4.0f), true);
        Listen(zone);
        SceneObject* other = At("other", Vector3(10, 0, 0));
        Collider* otherZone = Box(other, Vector3(4.0f), true);
        Listen(other);
        std::vector<SceneObject*> movers;
        for (int i = 0; i < 3; ++i) {
            SceneObject* m = At("m" + std::to_string(i), Vector3(static_cast<float>(i) - 1.0f, 0, 0));
            Sphere(m, 0.25f);
            Kinematic(m);
            movers.push_back(m);
        }
        Steps(1);
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(physics().touchingPairCount(), 3);
        physics().IgnoreCollision(movers[1]->Get<SphereCollider>(), otherZone, true);
        lines.clear();

        if (destroy)
            Platform::DestroyImmediate(movers[1]);
        else
            movers[1]->SetActive(false);
        Steps(1);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(physics().touchingPairCount(), 2);
        if (destroy) {
            SceneObject* newcomer = At("newcomer", Vector3(10, 0, 0));
            Sphere(newcomer, 0.25f);
            Kinematic(newcomer);
            EXPECT_FALSE(physics().IsIgnoringCollision(newcomer->Get<SphereCollider>(), otherZone));
        } else {
            movers[1]->SetActive(true);
        }
        Steps(2);
        // Only the one that came back enters; the others never left.
        EXPECT_EQ(lines, std::vector<std::string>{destroy ? "other enters newcomer" : "zone enters m1"});
        EXPECT_EQ(physics().touchingPairCount(), 3);
    }
}

// Contact callbacks may destroy or disable anything, the other party included.
class Destroyer : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Platform::DestroyImmediate(other.sceneObject()); }
};

TEST_F(TriggerTest, CallbacksThatDestroyTheOtherSideStopItsCallbacks) {
    SetUpPair(false, true);
    zone->Add<Destroyer>();
    mover->transform()->SetPosition(Vector3(0.0f));
    Steps(2);
    // The zone heard of the mover; the mover was gone before its turn.
    EXPECT_EQ(lines, (std::vector<std::string>{"zone enters mover"}));
    EXPECT_EQ(physics().touchingPairCount(), 0);
}

// The physics follows only the colliders whose transform changed; a parent's move changes its
// children's world placement without their own transforms being set. Here the parent is a root
// with its own collider (followed without its world matrix being read) and carries a trigger on
// a child 2 m to its side, sometimes moved twice in a frame.
TEST_F(TriggerTest, AMovedParentCarriesItsChildsColliderAlong) {
    SceneObject* post = At("post", Vector3(4, 0, 2));
    Sphere(post, 0.5f);
    Listen(post);
    SceneObject* cart = At("cart", Vector3(0.0f));
    Sphere(cart, 0.3f);
    Kinematic(cart);
    Listen(cart);
    SceneObject* probe = At("probe", Vector3(1, 0, 2), cart);
    Collider* probeCollider = Sphere(probe, 0.25f, true);
    Listen(probe);
    Steps(1);
    std::vector<int> frames;
    for (int frame = 1; frame <= 10; ++frame) {
        const std::size_t before = lines.size();
        Transform* t = cart->transform();
        if (frame % 2) {
            t->SetPosition(t->position() + Vector3(0.25f, 0, 0));
            t->SetPosition(t->position() + Vector3(0.25f, 0, 0));
        } else {
            t->SetLocalPosition(t->localPosition() + Vector3(0.5f, 0, 0));
        }
        Steps(1);
        for (std::size_t k = before; k < lines.size(); ++k)
            frames.push_back(frame);
        // Queries see the probe where its parent took it.
        std::array<Collider*, 4> found{};
        const int n = physics().OverlapSphere(probe->transform()->position(), 0.05f, found);
        EXPECT_EQ(std::count(found.begin(), found.begin() + n, probeCollider), 1) << "frame " << frame;
    }
    // The probe reaches past 3.25 m at frame 5 and leaves past 4.75 m at frame 8.
    EXPECT_EQ(lines, (std::vector<std::string>{"post enters probe", "probe enters post", "cart enters post",
                                               "post exits probe", "probe exits post", "cart exits post"}));
    EXPECT_EQ(frames, (std::vector<int>{5, 5, 5, 8, 8, 8}));
}

// Colliders set to where they already are do not count as moved, and trigger pairs of colliders
// that are not followed in a step still stay, end and start as they should.
TEST_F(TriggerTest, PairsOfStillCollidersStayWhileOthersMove) {
    constexpr int kZones = 6;
    std::vector<SceneObject*> sitters;
    for (int i = 0; i < kZones; ++i) {
        const std::string n = std::to_string(i);
        SceneObject* z = At("zone" + n, Vector3(3.0f * static_cast<float>(i), 0, 0));
        Box(z, Vector3(1, 1, 3), true);
        Listen(z);
        SceneObject* sitter = At("sitter" + n, Vector3(3.0f * static_cast<float>(i), 0, -1));
        Sphere(sitter, 0.25f);
        Kinematic(sitter);
        sitters.push_back(sitter);
    }
    SceneObject* runner = At("runner", Vector3(-2, 0, 1));
    Sphere(runner, 0.25f);
    Kinematic(runner);
    Listen(runner);
    Steps(1);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kZones));  // each zone heard of its sitter
    lines.clear();
    const uint32_t sitterVersion = sitters[0]->transform()->version();
    for (int frame = 0; frame < 40; ++frame) {
        for (SceneObject* sitter : sitters)
            sitter->transform()->SetPosition(sitter->transform()->position());  // no change
        runner->transform()->Translate(Vector3(0.5f, 0, 0), Space::World);
        Steps(1);
    }
    EXPECT_EQ(sitters[0]->transform()->version(), sitterVersion);
    EXPECT_EQ(sitters[0]->Get<RigidBody>()->velocity(), Vector3(0.0f));
    // The runner went through every zone once, in order; the sitters stayed without a word.
    std::vector<std::string> expected;
    for (int i = 0; i < kZones; ++i) {
        const std::string n = std::to_string(i);
        for (const char* verb : {"enters", "exits"}) {
            expected.push_back("zone" + n + " " + verb + " runner");
            expected.push_back(std::string("runner ") + verb + " zone" + n);
        }
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(physics().touchingPairCount(), kZones);

    // One sitter leaves its zone: that pair alone ends, and its velocity tells of the move once.
    lines.clear();
    sitters[3]->transform()->SetPosition(Vector3(9, 0, -5));
    Steps(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"zone3 exits sitter3"}));
    EXPECT_FLOAT_EQ(sitters[3]->Get<RigidBody>()->velocity().z, -4.0f / 0.02f);
    Steps(1);
    EXPECT_EQ(sitters[3]->Get<RigidBody>()->velocity(), Vector3(0.0f));
    EXPECT_EQ(physics().touchingPairCount(), kZones - 1);
}

}  // namespace

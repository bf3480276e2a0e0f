/*
 * Drives small scenes through fixed physics steps and checks which contact callbacks arrive, what
 * they report and where the bodies end up. A test builds its objects with the fixture's helpers,
 * adds a ContactLog to those it wants to hear, and calls Steps. It then compares the shared
 * `lines` list for order and count, and reads a log's stored collisions for the details. Tests
 * that loop over cases call Restart first, so that neither objects nor lines carry over from the
 * case before.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using namespace Platform;
using Testing::ContactLog;
using Testing::PhysicsTest;

class CollisionTest : public PhysicsTest {
protected:
    // A 10 x 1 x 10 static slab whose top is at y = 0.
    SceneObject* Ground() {
        // Centred half a metre down, the 1 m slab ends at y = 0, so a body at rest on it has its
        // centre at its own half height or radius.
        SceneObject* g = At("ground", Vector3(0, -0.5f, 0));
        Box(g, Vector3(10, 1, 10));
        return g;
    }
};

TEST_F(CollisionTest, FallingBoxLandsOnceWithContactsSeenFromEachSide) {
    SceneObject* ground = Ground();
    ContactLog* groundLog = Listen(ground);
    SceneObject* crate = At("crate", Vector3(0, 2.5f, 0));
    Box(crate, Vector3(1.0f));
    crate->Add<RigidBody>();
    ContactLog* crateLog = Listen(crate);

    Steps(150);  // three seconds: it lands after about 0.64 s and settles
    // Comparing the whole list checks count and order together: a bounce that entered again would
    // add lines, and the ground must be told before the crate.
    EXPECT_EQ(lines, (std::vector<std::string>{"ground hits crate", "crate hits ground"}));
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(Math::Angle(crate->transform()->rotation(), Math::Identity()), 1.0f);

    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision& seenByCrate = crateLog->collisions[0];
    EXPECT_EQ(seenByCrate.thisCollider, crate->Get<BoxCollider>());
    EXPECT_EQ(seenByCrate.collider, ground->Get<BoxCollider>());
    // The ground has a collider but no RigidBody, so the crate sees null here, while the ground's
    // own record below names the crate's body.
    EXPECT_EQ(seenByCrate.rigidBody, nullptr);
    // Landing after a 2 m fall: about 6.3 m/s downwards, relative to the resting ground.
    EXPECT_NEAR(seenByCrate.relativeVelocity.y, -6.2f, 0.4f);
    ASSERT_GE(seenByCrate.contactCount, 1);
    for (int i = 0; i < seenByCrate.contactCount; ++i) {
        const ContactPoint& cp = seenByCrate.GetContact(i);
        EXPECT_NEAR(cp.point.y, 0.0f, 0.05f);
        EXPECT_GT(cp.normal.y, 0.99f);  // from the ground towards the crate
        EXPECT_LE(cp.separation, 0.02f);
    }
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const Collision& seenByGround = groundLog->collisions[0];
    EXPECT_EQ(seenByGround.collider, crate->Get<BoxCollider>());
    EXPECT_EQ(seenByGround.rigidBody, crate->Get<RigidBody>());
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -seenByCrate.relativeVelocity.y, 1e-4f);
    EXPECT_LT(seenByGround.GetContact(0).normal.y, -0.99f);
}

TEST_F(CollisionTest, KinematicBodyHitsStaticColliderWithItsMeasuredVelocity) {
    SceneObject* wall = At("wall", Vector3(0, 0, 3));
    Box(wall, Vector3(4, 4, 0.5f));
    SceneObject* rider = At("rider", Vector3(0.0f));
    Sphere(rider, 0.5f);
    RigidBody* body = Kinematic(rider);
    ContactLog* heard = Listen(rider);
    // Stops at the first callback, so the position and velocities below belong to the step of the
    // hit. With radius 0.5 the sphere's front is at 2.7 when its centre is at 2.2, still short of
    // the face at 2.75; the next step, at 2.3, puts it 5 cm inside. Forty steps would cover 4 m,
    // so a missed hit ends the loop and fails the ASSERT.
    for (int i = 0; i < 40 && heard->collisions.empty(); ++i) {
        rider->transform()->Translate(Vector3(0, 0, 0.1f), Space::World);  // 5 m/s
        Steps(1);
    }
    ASSERT_EQ(heard->collisions.size(), 1u);
    const Collision& hit = heard->collisions[0];
    EXPECT_NEAR(hit.relativeVelocity.z, 5.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-3f);
    // The first step in which the sphere reaches the wall's face at z = 2.75.
    EXPECT_NEAR(rider->transform()->position().z, 2.3f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.z, 2.75f, 0.05f);
    EXPECT_LT(hit.GetContact(0).normal.z, -0.99f);
}

// A pair the solver does not see (kinematic against static) is tested only while the two objects'
// own bounds meet; those bounds carry the contact margin, so that the pair still enters within
// 1 cm of touching, on a layer tree's grown leaf as on a shared one.
TEST_F(CollisionTest, KinematicColliderEntersWithinACentimetreOfTouching) {
    for (bool crowd : {false, true}) {
        for (bool sphere : {true, false}) {
            SCOPED_TRACE(std::string(crowd ? "layer tree, " : "shared trees, ") +
                         (sphere ? "sphere" : "capsule"));
            Restart();
            // Set after Restart, which replaces the world and its settings. Layer 8 no longer
            // collides with itself, which is what gives its colliders a tree of their own; the
            // wall stays on another layer, so the mover can still meet it.
            physics().SetLayerCollision(8, 8, false);
            SceneObject* wall = At("wall", Vector3(0, 0, 3));
            Box(wall, Vector3(4, 4, 0.5f));  // its face at z = 2.75
            SceneObject* mover = At("mover", Vector3(0, 0, 2.0f));
            mover->layer = crowd ? 8 : 0;
            if (sphere) {
                Sphere(mover, 0.5f);
            } else {
                auto* capsule = mover->Add<CapsuleCollider>();
                capsule->SetRadius(0.5f);
                capsule->SetHeight(2.0f);
            }
            Kinematic(mover);
            ContactLog* heard = Listen(mover);
            std::vector<int> enteredAt;
            // Distances left between shape and wall: both shapes reach 0.5 m along z, so a centre
            // at 2.25 would just touch the face at 2.75. They shrink past the 1 cm limit between
            // 0.015 and 0.006.
            const float gaps[] = {0.2f, 0.05f, 0.03f, 0.015f, 0.006f, 0.002f};
            for (std::size_t i = 0; i < std::size(gaps); ++i) {
                mover->transform()->SetPosition(Vector3(0, 0, 2.25f - gaps[i]));
                Steps(1);
                // Notes the index of the gap at which the log grew, so an entry that came too
                // early or a second one would show up in the list.
                if (heard->collisions.size() > enteredAt.size()) enteredAt.push_back(static_cast<int>(i));
            }
            // Index 4 is the 0.006 gap. The step at 0.015 must stay silent, and the closer one at
            // 0.002 must not enter again.
            EXPECT_EQ(enteredAt, std::vector<int>{4}) << "enters at 6 mm, once";
        }
    }
}

TEST_F(CollisionTest, FastSmallBodyDoesNotPassThroughAThinTarget) {
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        Restart();
        SceneObject* target = At("target", Vector3(0, 0, 5));
        Box(target, Vector3(2, 2, 0.02f));
        Listen(target);
        SceneObject* shot = At("shot", Vector3(0.0f));
        Sphere(shot, 0.05f);
        auto* body = shot->Add<RigidBody>();
        body->SetUseGravity(false);
        body->SetContinuousCollision(continuous);
        // From z = 0 the discrete shot stands at about 3 and then 6 at the ends of its steps, so
        // the 2 cm target at 5 lies between two placements and is never overlapped.
        body->SetVelocity(Vector3(0, 0, 150));  // 3 m per step, 60 times its own size
        Steps(10);
        if (continuous) {
            EXPECT_LT(shot->transform()->position().z, 5.0f);
            // Only the target has a log, so one hit gives one line instead of two.
            EXPECT_EQ(lines, (std::vector<std::string>{"target hits shot"}));
        } else {
            // Ten free steps cover about 30 m; the bound of 20 only has to show that nothing
            // stopped the shot.
            EXPECT_GT(shot->transform()->position().z, 20.0f);
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(CollisionTest, IgnoredPairsPassThroughUntilRestored) {
    SceneObject* ground = Ground();
    auto* groundCollider = ground->Get<BoxCollider>();
    SceneObject* ball = At("ball", Vector3(0, 1, 0));
    auto* ballCollider = Sphere(ball, 0.25f);
    ball->Add<RigidBody>();
    Listen(ball);
    // Set before the first step, so the pair never gets the chance to make a contact.
    physics().IgnoreCollision(ballCollider, groundCollider, true);
    Steps(20);  // 0.4 s: falls about 0.8 m, into the slab
    // A ball resting on the slab would stay at its radius, 0.25; being lower proves that it sank
    // in.
    EXPECT_LT(ball->transform()->position().y, 0.25f);
    EXPECT_TRUE(lines.empty());
    physics().IgnoreCollision(ballCollider, groundCollider, false);
    // Lifts the ball out of the slab and clears the speed it gained, so the second half is a fresh
    // fall of 0.75 m. That takes about 0.4 s of the 1.2 s that follow.
    ball->transform()->SetPosition(Vector3(0, 1, 0));
    ball->Get<RigidBody>()->SetVelocity(Vector3(0.0f));
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
    // The list was not cleared in between, so this single line also confirms that the ignored fall
    // reported nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"ball hits ground"}));
}

TEST_F(CollisionTest, DisablingAColliderDropsItsIgnoredPairs) {
    SceneObject* ground = Ground();
    SceneObject* ball = At("ball", Vector3(0, 1, 0));
    auto* ballCollider = Sphere(ball, 0.25f);
    physics().IgnoreCollision(ballCollider, ground->Get<BoxCollider>(), true);
    ballCollider->SetEnabled(false);
    // Enabled again before asking, since the point is that the ignored pair does not come back
    // with the collider. No step runs in between, so the result cannot depend on the simulation.
    ballCollider->SetEnabled(true);
    EXPECT_FALSE(physics().IsIgnoringCollision(ballCollider, ground->Get<BoxCollider>()));
}

TEST_F(CollisionTest, BodiesMoveUnderGravityAndKeepTheirLimits) {
    SceneObject* a = At("a", Vector3(0.0f));
    Sphere(a, 0.5f);
    auto* falling = a->Add<RigidBody>();
    SceneObject* b = At("b", Vector3(5, 0, 0));
    Sphere(b, 0.5f);
    auto* floating = b->Add<RigidBody>();
    floating->SetUseGravity(false);
    SceneObject* c = At("c", Vector3(10, 0, 0));  // no collider: a point mass
    auto* point = c->Add<RigidBody>();
    // Changed after the bodies were added, and it must still reach them. At 2 m/s² for one second
    // they gain 2 m/s and fall about 1 m; the tolerance on position leaves room for the error of
    // stepping.
    physics().SetGravity(Vector3(0, -2, 0));
    Steps(50);  // one second
    EXPECT_NEAR(a->transform()->position().y, -1.0f, 0.05f);
    EXPECT_NEAR(falling->velocity().y, -2.0f, 1e-3f);
    // Compared exactly: with gravity off and nothing touching it, the body must not drift at all.
    EXPECT_EQ(b->transform()->position(), Vector3(5, 0, 0));
    EXPECT_NEAR(c->transform()->position().y, -1.0f, 0.05f);
    EXPECT_TRUE(point->isSimulated());

    floating->SetMaxAngularSpeed(2.0f);
    floating->SetAngularVelocity(Vector3(0, 10, 0));
    // Read before any step, so the limit has to be applied when the velocity is set: 10 becomes 2.
    EXPECT_NEAR(Math::Magnitude(floating->angularVelocity()), 2.0f, 1e-4f);
    Steps(50);
    // Two radians a second, less the default angular damping, for one second.
    EXPECT_NEAR(Math::Angle(b->transform()->rotation(), Math::Identity()), 2.0f * Math::kRad2Deg, 10.0f);

    floating->SetKinematic(true);
    Steps(1);
    EXPECT_FALSE(floating->isSimulated());
    // Moved only after a step has passed as kinematic, so the velocity read below comes from this
    // 1 m move alone.
    b->transform()->Translate(Vector3(1, 0, 0), Space::World);
    Steps(1);
    EXPECT_NEAR(floating->velocity().x, 50.0f, 1e-3f);  // 1 m in one 0.02 s step
}

TEST_F(CollisionTest, ScaledOffsetColliderKeepsItsPlaceOnADynamicBody) {
    Ground();
    SceneObject* crate = At("crate", Vector3(0, 3, 0));
    crate->transform()->SetLocalScale(Vector3(2.0f));
    auto* box = Box(crate, Vector3(1.0f));
    box->SetCenter(Vector3(0, 0.5f, 0));  // the box sits on the object's origin: 2 m tall after scaling
    crate->Add<RigidBody>();
    Steps(150);
    // The scaled centre lies 2 x 0.5 = 1 m above the origin, and the box reaches 1 m down from it,
    // so the origin itself rests on the ground. Without the offset it would rest at 1, and with an
    // unscaled offset at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.0f, 0.02f);
}

}  // namespace

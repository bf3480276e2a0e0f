/*
 * Checks where a SmartObject puts the children of its object: evenly spaced on a ring, facing
 * outward, and drawn down to ground that probes find beneath a child's box. The fixture builds one
 * ring object above the origin, and each test adds children, and ground where it needs some,
 * before running a frame. Positions are read only after that frame, because the layout is worked
 * out there. A changed setting likewise shows up only after another frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "support/world_fixture.h"
#include "worldbuilding/smart_object.h"

namespace {

using namespace Platform;
using Rampart::SmartObject;

// The gap down to the ground is 4, so the heights expected below are 1 + 4/4 = 2 after two hits
// and 1 + 4/16 = 1.25 after four.
constexpr float kStartHeight = 5.0f;
constexpr float kGroundHeight = 1.0f;

class SmartObjectTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        world->System<PhysicsWorld>();
        ring = Make("Ring");
        ring->transform()->SetPosition({0, kStartHeight, 0});
        smart = ring->Add<SmartObject>();
    }
    // Children take their ring slots in the order they are made, the first one straight ahead of
    // the ring. The box is a unit cube, so its corners lie half a unit from its centre on each
    // axis.
    SceneObject* Child(const char* name, bool withBox) {
        SceneObject* c = Make(name, ring);
        if (withBox) c->Add<BoxCollider>()->SetSize(Vector3(1.0f));
        return c;
    }
    // A slab whose top is at the ground height, covering x and z from lo to hi.
    void Ground(const Vector3& lo, const Vector3& hi) {
        SceneObject* g = Make("Ground");
        // The slab is 1 thick, so its centre goes half a unit below the top. The y values of lo
        // and hi are ignored.
        g->transform()->SetPosition({(lo.x + hi.x) / 2, kGroundHeight - 0.5f, (lo.z + hi.z) / 2});
        g->Add<BoxCollider>()->SetSize(Vector3(hi.x - lo.x, 1.0f, hi.z - lo.z));
    }
    static Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

    SceneObject* ring = nullptr;
    SmartObject* smart = nullptr;
};

TEST_F(SmartObjectTest, ChildrenStandEvenlyOnTheRingFacingOutward) {
    // The ring is moved and turned so that a layout measured from the world's origin or axes would
    // fail.
    ring->transform()->SetPosition({4, kStartHeight, -2});
    ring->transform()->SetEulerAngles({0, 30, 0});
    SceneObject* kids[] = {Child("A", false), Child("B", false), Child("C", false)};
    Frames(1);
    const Vector3 centre = ring->transform()->position();
    for (int i = 0; i < 3; ++i) {
        const Transform& t = *kids[i]->transform();
        const Vector3 out = t.position() - centre;
        EXPECT_NEAR(Math::Magnitude(out), 10.0f, 1e-4f) << i;
        // Three children stand 360 / 3 = 120 degrees apart, on top of the ring's own 30, so child
        // 1 is expected at 150.
        EXPECT_NEAR(
            Math::Angle(out, Math::Euler(0, 30.0f + 120.0f * static_cast<float>(i), 0) * Math::Forward()),
            0.0f, 0.01f)
            << i;
        EXPECT_NEAR(Math::Angle(t.forward(), out), 0.0f, 0.01f) << "faces outward";
        EXPECT_NEAR(Math::Angle(t.up(), Math::Up()), 0.0f, 0.01f) << "no box: upright";
    }

    smart->rotationOffset = 90.0f;
    Frames(1);
    const Vector3 out = kids[1]->transform()->position() - centre;
    EXPECT_NEAR(Math::Angle(kids[1]->transform()->forward(), Math::Euler(0, 90, 0) * out), 0.0f, 0.01f);
    EXPECT_NEAR(Math::Magnitude(out), 10.0f, 1e-4f) << "the offset turns, it does not move";
}

TEST_F(SmartObjectTest, FourHitsPullTheChildSixteenTimesCloserToTheGround) {
    Ground({-50, 0, -50}, {50, 0, 50});
    SceneObject* kids[] = {Child("A", true), Child("B", true), Child("C", true)};
    Frames(1);
    for (SceneObject* k : kids) {
        const Transform& t = *k->transform();
        // Each hit halves what is left of the gap: 4, 2, 1, 0.5, 0.25, which gives 1.25.
        EXPECT_NEAR(t.position().y, kGroundHeight + (kStartHeight - kGroundHeight) / 16.0f, 1e-4f) << k->name;
        EXPECT_NEAR(Math::Angle(t.up(), Math::Up()), 0.0f, 0.01f);
        EXPECT_TRUE(k->Get<BoxCollider>()->enabled()) << "colliders come back after the probes";
    }
    // If the pull built on the last frame's result, the child would sink from 1.25 further towards
    // 1.
    Frames(3);
    EXPECT_NEAR(kids[0]->transform()->position().y, kGroundHeight + (kStartHeight - kGroundHeight) / 16.0f,
                1e-4f)
        << "every frame starts afresh";
}

TEST_F(SmartObjectTest, MissedProbesLeaveTheChildHigher) {
    // One child straight ahead at z = 10; ground only beyond z = 10, under the far corners.
    Ground({-5, 0, 10}, {5, 0, 20});
    SceneObject* kid = Child("A", true);
    Frames(1);
    // Only the two far corners find ground, so the gap is halved twice and the child ends at 2.
    EXPECT_NEAR(kid->transform()->position().y, kGroundHeight + (kStartHeight - kGroundHeight) / 4.0f, 1e-4f);
}

TEST_F(SmartObjectTest, ProbesSitAroundTheBoxCentre) {
    Ground({-5, 0, 13}, {5, 0, 17});  // only under a box pushed 5 ahead of its child
    SceneObject* kid = Child("A", true);
    // The box centre lands at z = 15, over the slab, while the child's own place at z = 10 has no
    // ground below.
    kid->Get<BoxCollider>()->SetCenter(Vector3(0, 0, 5));
    Frames(1);
    EXPECT_LT(kid->transform()->position().y, kGroundHeight + 0.5f);
    // The ring stands at x = z = 0, so the flat length is the distance from it: 10 before the
    // pull, near 15 after it.
    EXPECT_GT(Math::Magnitude(Flat(kid->transform()->position())), 14.0f) << "pulled towards the probes";
}

TEST_F(SmartObjectTest, TiltsToTheBlendedNormalAndKeepsDisabledCollidersOff) {
    SceneObject* slope = Make("Slope");
    slope->transform()->SetPosition({0, 0, 10});
    slope->transform()->SetEulerAngles({0, 0, 20});  // rising towards -x, across the child's forward
    slope->Add<BoxCollider>()->SetSize(Vector3(20, 0.1f, 20));
    SceneObject* kid = Child("A", true);
    auto* spare = kid->Add<BoxCollider>();
    // Switched off before the frame, so the probes must give each collider back its earlier state,
    // not simply enable them all.
    spare->SetEnabled(false);
    Frames(1);
    const Vector3 up = kid->transform()->up();
    EXPECT_GT(Math::Angle(up, Math::Up()), 15.0f);
    // A turn of 20 degrees about z tips the slab's up vector towards -x, to about (-0.34, 0.94,
    // 0).
    EXPECT_LT(up.x, 0.0f) << "leans with the slope";
    EXPECT_NEAR(Math::Angle(Flat(kid->transform()->forward()), Math::Forward()), 0.0f, 0.01f);
    EXPECT_TRUE(kid->Get<BoxCollider>()->enabled());
    EXPECT_FALSE(spare->enabled());
}

}  // namespace

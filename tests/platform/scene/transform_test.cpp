/*
 * Tests the transform tree and the math under it by making small trees, changing a node and
 * reading the result back from another. The TransformTest cases build objects with Make, where a
 * second argument gives the parent, and work through the Transform pointers those objects own.
 * They cover how local placement composes into world placement, when the version counter moves,
 * and what changing the tree does to both. The EulerRoundTrip and MathTest cases need no world and
 * call the Math functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/instantiate.h"
#include "platform/scene/math.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

// Compares axis by axis with an absolute tolerance. The checks are non-fatal, so one failure still
// reports the other axes.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public Testing::WorldTest {};

TEST_F(TransformTest, ChildPlacementComposesWithParent) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    Transform* p = parent->transform();
    Transform* c = child->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Math::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    // Traced through the parent: (0, 0, 1) scaled by 2 is (0, 0, 2), the 90 degree yaw turns that
    // to (2, 0, 0), and adding the parent's position gives (12, 0, 0).
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {12, 0, 0});  // +z of the parent turned onto +x, doubled
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
    // A direction takes the rotation alone, so its length stays 1. A vector takes the scale too
    // and comes out 2 long. Neither takes the position, unlike a point.
    ExpectNear(p->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(p->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    // Moving the parent moves the child (cached world placement is refreshed).
    p->SetPosition({0, 5, 0});
    ExpectNear(c->position(), {2, 5, 0});
}

// The version is what systems that follow transforms (the physics) compare: a setter that leaves
// the value as it is must not move it, and every change that moves a transform's world placement
// must, however its parents were moved.
TEST_F(TransformTest, VersionMovesExactlyWhenThePlacementChanges) {
    auto* root = Make("root");
    Transform* t = root->transform();
    t->SetPosition({1, 2, 3});
    t->SetRotation(Math::Euler(0, 30, 0));
    t->SetLocalScale({2, 2, 2});
    struct Case {
        const char* name;
        void (*set)(Transform&);
        bool changes;
    };
    // The cases run in order on one transform, each starting from what the last one left. The NaN
    // cases must stay at the end: NaN differs from itself, so once it is in the position, writing
    // the same position back counts as a change, as the last case shows.
    const Case cases[] = {
        {"same local position", [](Transform& x) { x.SetLocalPosition(x.localPosition()); }, false},
        {"same world position", [](Transform& x) { x.SetPosition(x.position()); }, false},
        {"same local rotation", [](Transform& x) { x.SetLocalRotation(x.localRotation()); }, false},
        {"same world rotation", [](Transform& x) { x.SetRotation(x.rotation()); }, false},
        {"same scale", [](Transform& x) { x.SetLocalScale(x.localScale()); }, false},
        {"same position and rotation",
         [](Transform& x) { x.SetPositionAndRotation(x.position(), x.rotation()); }, false},
        {"moved", [](Transform& x) { x.SetLocalPosition(x.localPosition() + Vector3(0, 0, 0.001f)); }, true},
        {"turned", [](Transform& x) { x.Rotate(Vector3(0, 1, 0)); }, true},
        {"scaled", [](Transform& x) { x.SetLocalScale(x.localScale() * 1.5f); }, true},
        {"moved and turned",
         [](Transform& x) { x.SetPositionAndRotation(x.position() + Vector3(1, 0, 0), x.rotation()); }, true},
        {"not a number", [](Transform& x) { x.SetLocalPosition(Vector3(std::nanf(""), 0, 0)); }, true},
        {"not a number again", [](Transform& x) { x.SetLocalPosition(Vector3(std::nanf(""), 0, 0)); }, true},
    };
    for (const Case& c : cases) {
        const uint32_t before = t->version();
        c.set(*t);
        // Compares for inequality alone, so a change may move the version by any amount.
        EXPECT_EQ(t->version() != before, c.changes) << c.name;
    }

    // A version taken with the placement, as a follower takes it, moves with every later change
    // above: a parent's move, two moves before anyone reads, a move of the middle of the chain.
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    auto* grandchild = Make("grandchild", child);
    Transform* g = grandchild->transform();
    const struct {
        const char* name;
        Transform* moved;
        int moves;
    } moves[] = {{"parent", parent->transform(), 1},
                 {"parent twice", parent->transform(), 2},
                 {"child", child->transform(), 1},
                 {"parent again", parent->transform(), 1}};
    for (const auto& m : moves) {
        // The position is read before the version, so the number taken belongs to a placement that
        // is already up to date. Each round needs this fresh pair, as the previous round moved the
        // chain.
        const Vector3 placed = g->position();
        const uint32_t seen = g->version();
        // With two moves, the second reaches a grandchild whose placement nobody has read since
        // the first. Both must still show in the position: x grows by 2. No parent here is turned
        // or scaled, so a local step of 1 is also a world step of 1.
        for (int i = 0; i < m.moves; ++i)
            m.moved->SetLocalPosition(m.moved->localPosition() + Vector3(1, 0, 0));
        EXPECT_NE(g->version(), seen) << m.name;
        EXPECT_FLOAT_EQ(g->position().x, placed.x + static_cast<float>(m.moves)) << m.name;
    }
    (void)g->position();
    // Taken after a read, so no earlier move is pending. Writing a parent's own position back must
    // then leave the grandchild's version alone.
    const uint32_t still = g->version();
    parent->transform()->SetPosition(parent->transform()->position());
    EXPECT_EQ(g->version(), still);
}

// A move reaches exactly the transforms under the moved one, whatever the tree went through:
// children added, moved to another parent, sent to the root, destroyed, or copied with theirs.
TEST_F(TransformTest, MovesReachTheChildrenTheTreeHasNow) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* kid = Make("kid", a);
    auto* grandkid = Make("grandkid", kid);
    auto* doomed = Make("doomed", a);
    Transform* k = kid->transform();
    Transform* g = grandkid->transform();
    // Tells whether moving the given transform reaches the original grandkid. The first read
    // settles earlier moves, so they can't be taken for this one. Every call really shifts the
    // mover by 1 in x, so positions to compare with must be taken after it.
    auto moves = [&](Transform* mover) {
        (void)g->position();
        const uint32_t before = g->version();
        mover->SetPosition(mover->position() + Vector3(1, 0, 0));
        return g->version() != before;
    };
    EXPECT_TRUE(moves(a->transform()));
    EXPECT_FALSE(moves(b->transform()));

    DestroyImmediate(doomed);  // a sibling going leaves the links whole
    EXPECT_TRUE(moves(a->transform()));

    // The grandkid is not touched itself: it must leave a's reach and enter b's because its parent
    // did.
    k->SetParent(b->transform());
    EXPECT_EQ(k->parent(), b->transform());
    EXPECT_FALSE(moves(a->transform()));
    EXPECT_TRUE(moves(b->transform()));
    const Vector3 kidAt = k->position();
    b->transform()->SetPosition(b->transform()->position() + Vector3(0, 2, 0));
    ExpectNear(k->position(), kidAt + Vector3(0, 2, 0));

    k->SetParent(nullptr);
    EXPECT_FALSE(moves(b->transform()));
    EXPECT_TRUE(moves(k));

    // A copy's children follow the copy, not the original.
    SceneObject* copy = Instantiate(kid);
    Transform* copiedGrandkid = copy->transform()->GetChild(0);
    ASSERT_NE(copiedGrandkid, nullptr);
    EXPECT_EQ(copiedGrandkid->parent(), copy->transform());
    // False is right here: moves watches the original grandkid, which must stay put when the copy
    // goes. The copied one is checked by position below.
    EXPECT_FALSE(moves(copy->transform()));
    const Vector3 copiedAt = copiedGrandkid->position();
    copy->transform()->SetPosition(copy->transform()->position() + Vector3(0, 0, 3));
    ExpectNear(copiedGrandkid->position(), copiedAt + Vector3(0, 0, 3));

    // Destroying a parent takes its children; the copy keeps its own.
    DestroyImmediate(kid);
    // The original grandkid went with kid, so g is dangling and moves must not be called from here
    // on. This second push of 3 adds to the first, hence 6 from copiedAt.
    copy->transform()->SetPosition(copy->transform()->position() + Vector3(0, 0, 3));
    ExpectNear(copiedGrandkid->position(), copiedAt + Vector3(0, 0, 6));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    auto* parent = Make("parent");
    parent->transform()->SetPositionAndRotation({1, 2, 3}, Math::Euler(0, 45, 0));
    auto* a = Make("a");
    a->transform()->SetPosition({5, 5, 5});
    // With true the world placement is kept: the local values are worked out anew, so the parent's
    // 45 degree turn does not show in the world rotation.
    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), {5, 5, 5});
    EXPECT_LT(Math::Angle(a->transform()->rotation(), Math::Identity()), 0.01f);

    auto* b = Make("b");
    b->transform()->SetPosition({5, 5, 5});
    // With false the local values stay as they are and are now read relative to the parent, so the
    // object jumps in the world.
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition(), {5, 5, 5});

    // And back to the root, keeping the world placement.
    b->transform()->SetParent(nullptr);
    // At the root local and world are the same, so the local position is now the point where the
    // parent had placed (5, 5, 5).
    ExpectNear(b->transform()->localPosition(), parent->transform()->TransformPoint({5, 5, 5}));
}

TEST_F(TransformTest, SiblingOrderAndCycles) {
    auto* parent = Make("parent");
    auto* a = Make("a", parent);
    auto* b = Make("b", parent);
    auto* c = Make("c", parent);
    // The order goes from a, b, c to c, a, b, and after SetAsLastSibling to c, b, a.
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(parent->transform()->GetChild(0), c->transform());
    EXPECT_EQ(parent->transform()->GetChild(1), a->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(parent->transform()->GetChild(2), a->transform());
    EXPECT_EQ(parent->transform()->Find("b"), b->transform());

    // Accepting this would close a loop in which walking up the parents never reaches a root.
    parent->transform()->SetParent(a->transform());  // a is a child of parent: refused
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "descendant"));
}

TEST_F(TransformTest, LookAtAndRotate) {
    auto* o = Make("o");
    Transform* t = o->transform();
    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3(10, 0, 0));
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->up(), {0, 1, 0});
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {0, 0, -1});
    // Forward lies along the world z axis by now, so a turn about that axis changes the roll and
    // leaves forward alone.
    t->Rotate(Vector3(0, 0, 1), 90, Space::World);
    ExpectNear(t->forward(), {0, 0, -1});
}

struct EulerCase {
    Vector3 euler;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, EulerAnglesRoundTripThroughQuaternions) {
    Vector3 e = GetParam().euler;
    Quaternion q = Math::Euler(e);
    Quaternion back = Math::Euler(Math::ToEuler(q));
    // Compares rotations, not angles, because several triples name the same rotation: a pitch of
    // -45 has to come back as another number to fit the range below.
    EXPECT_LT(Math::Angle(q, back), 0.05f);
    Vector3 out = Math::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(out[i], 0.0f);
        // The upper bound is strict: a tiny negative angle plus 360 rounds to exactly 360 in
        // float, and that must not come out.
        EXPECT_LT(out[i], 360.0f);
    }
}

// At a pitch of 90 or -90 yaw and roll turn about the same axis, so their split is not unique and
// only the rotation can be compared.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 60, 90}},
                                           EulerCase{{-45, 200, 10}}, EulerCase{{90, 30, 0}},
                                           EulerCase{{-90, 10, 20}}, EulerCase{{10, 350, 359}}));

TEST(MathTest, EulerComposesYawPitchRoll) {
    Quaternion q = Math::Euler(30, 60, 90);
    // A product of quaternions applies from the right: roll about z first, then pitch about x,
    // then yaw about y.
    Quaternion expected =
        Math::AngleAxis(60, {0, 1, 0}) * Math::AngleAxis(30, {1, 0, 0}) * Math::AngleAxis(90, {0, 0, 1});
    EXPECT_LT(Math::Angle(q, expected), 1e-3f);
    Vector3 e = Math::ToEuler(q);
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 60, 1e-3);
    EXPECT_NEAR(e.z, 90, 1e-3);
}

TEST(MathTest, ApproximatelyAndNormalizeFollowTheEngineRules) {
    // The tolerance is not a fixed distance: near 1 a gap of 5e-7 passes, while near 0 even 1e-30
    // counts as different. Don't use it to ask whether a value is almost zero.
    EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Math::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Math::Approximately(0.0f, Math::kEpsilon));
    EXPECT_FALSE(Math::Approximately(0.0f, 1e-30f));
    // A vector this short gives exactly zero instead of a direction. One twice as long is already
    // normalized.
    EXPECT_EQ(Math::Normalize(Vector3(1e-5f, 0, 0)), Vector3(0.0f));
    ExpectNear(Math::Normalize(Vector3(2e-5f, 0, 0)), {1, 0, 0});
    // This is the smallest positive float, not the gap between 1 and the next float that
    // std::numeric_limits calls epsilon.
    EXPECT_EQ(Math::kEpsilon, std::numeric_limits<float>::denorm_min());
}

TEST(MathTest, SmoothDampApproachesAndLandsWithoutOvershoot) {
    // The velocity is passed by reference and carried from call to call, so it has to live outside
    // the loop.
    Vector3 pos(0.0f), vel(0.0f), target(10, 0, 0);
    for (int i = 0; i < 200; ++i)
        pos = Math::SmoothDamp(pos, target, vel, 0.3f, 0.02f);
    ExpectNear(pos, target, 1e-3f);
    // A huge step would pass the target: it lands on it with no velocity left.
    Vector3 v(1000, 0, 0);
    // At a speed of 1000, a step of 0.02 could cover 20 units where 1 is left.
    Vector3 landed = Math::SmoothDamp(Vector3(9, 0, 0), target, v, 0.3f, 0.02f);
    ExpectNear(landed, target);
    EXPECT_EQ(v, Vector3(0.0f));
}

TEST(MathTest, LookRotationTurnsForwardOntoTheDirection) {
    // (1, 1, 1) is not of unit length, hence the Normalize below. (0, 1, 0) is parallel to the y
    // axis, where a cross product with that axis gives no side direction.
    for (Vector3 f : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(0, 1, 0)}) {
        Quaternion q = Math::LookRotation(f);
        ExpectNear(q * Vector3(0, 0, 1), Math::Normalize(f));
    }
    // A zero direction has nothing to turn onto and gives the identity.
    EXPECT_LT(Math::Angle(Math::LookRotation(Vector3(0.0f)), Math::Identity()), 1e-4f);
}

}  // namespace

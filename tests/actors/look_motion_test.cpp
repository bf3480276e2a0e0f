// The motions of a unit's or a base's look: the flinch at a hit and the bob of the walk.

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/damageable_behaviour.h"
#include "actors/hit_flinch.h"
#include "actors/walk_bob.h"
#include "support/world_fixture.h"

namespace Rampart {
namespace {

using Platform::Vector3;

class LookMotionTest : public Testing::WorldTest {
protected:
    // A 100-health record with a look child that flinches.
    HitFlinch* Flinching(float squash, float shake) {
        // Creation waits for the end of this scope, so the flinch starts with the look's pose, its
        // record and its settings in place.
        Platform::World::ConstructionScope scope(*world);
        Platform::SceneObject* unit = Make("unit");
        body = unit->Add<DamageableBehaviour>();
        Platform::SceneObject* look = Make("look", unit);
        // The rest pose is neither zero nor unit scale, so a flinch that settled to defaults
        // instead of to this pose would be noticed.
        look->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
        look->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        auto* flinch = look->Add<HitFlinch>();
        flinch->damageable = body;
        flinch->squash = squash;
        flinch->shake = shake;
        flinch->duration = 0.2f;
        return flinch;
    }

    DamageableBehaviour* body = nullptr;
};

TEST_F(LookMotionTest, DamageSquashesTheLookWhichSettlesBackExactly) {
    HitFlinch* flinch = Flinching(0.25f, 0.0f);
    Platform::Transform* look = flinch->transform();
    Frames(1);
    body->TakeDamage(10.0f, {}, nullptr);
    // The squash shows within the call that deals the damage, before any frame: 2 times (1 - 0.25)
    // is 1.5.
    EXPECT_FLOAT_EQ(look->localScale().y, 2.0f * 0.75f);
    EXPECT_GT(look->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(look->localScale().x, look->localScale().z);
    float lastY = look->localScale().y;
    // Twelve frames of 0.02 s make 0.24 s, just past the 0.2 s flinch. The height may only grow on
    // the way back, so there is no second dip.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_GE(look->localScale().y, lastY);
        lastY = look->localScale().y;
    }
    // Compared exactly: the rest pose is put back as it was, so repeated hits cannot make the look
    // drift.
    EXPECT_EQ(look->localScale(), Vector3(2.0f));
    EXPECT_EQ(look->localPosition(), Vector3(0.0f, 0.5f, 0.0f));

    // Healing and a hit on a dead record change nothing.
    body->configuration.IncreaseHealth(5.0f);
    // Killing is damage too and may set off a flinch of its own. The frames after it let that
    // settle, so that the next hit is judged from rest.
    body->Kill();
    Frames(12);
    body->TakeDamage(10.0f, {}, nullptr);
    EXPECT_EQ(look->localScale(), Vector3(2.0f));
}

TEST_F(LookMotionTest, AStruckBaseShakesSidewaysAndComesToRestWhereItStood) {
    HitFlinch* flinch = Flinching(0.0f, 0.3f);
    Platform::Transform* look = flinch->transform();
    Frames(1);
    body->TakeDamage(10.0f, {}, nullptr);
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < 12; ++i) {
        // Shorter frames sample the shake finely enough to catch both sides. Together they cover
        // 0.12 s, so the look is still moving throughout.
        Frames(1, 0.01f);
        left = std::min(left, look->localPosition().x);
        right = std::max(right, look->localPosition().x);
        EXPECT_FLOAT_EQ(look->localPosition().y, 0.5f);
        EXPECT_EQ(look->localScale(), Vector3(2.0f));
    }
    EXPECT_LT(left, -0.05f);
    EXPECT_GT(right, 0.05f);
    // The shake setting is the farthest the look may move from its place.
    EXPECT_LE(right, 0.3f);
    // Another 0.2 s carries the flinch past its end.
    Frames(10);
    EXPECT_EQ(look->localPosition(), Vector3(0.0f, 0.5f, 0.0f));
}

TEST_F(LookMotionTest, AtRestTheFlinchSleepsAndEachHitWakesItUntilItSettles) {
    HitFlinch* flinch = Flinching(0.25f, 0.1f);
    const auto update = Platform::Component::Hook::Update;
    Frames(2);
    // A look at rest costs no update. The hook must wake on a hit, or the look would stay
    // squashed.
    EXPECT_FALSE(flinch->hookAwake(update));
    // The second round starts from a hook that went back to sleep after a flinch, not from one
    // that has just been created.
    for (int hit = 0; hit < 2; ++hit) {
        SCOPED_TRACE(hit == 0 ? "a hit at rest" : "a hit after the look settled");
        body->TakeDamage(10.0f, {}, nullptr);
        EXPECT_TRUE(flinch->hookAwake(update));
        Frames(5);  // 0.1 s of the 0.2 s flinch: still moving
        EXPECT_TRUE(flinch->hookAwake(update));
        EXPECT_GT(flinch->strength(), 0.0f);
        // Eleven frames in all, 0.22 s, so the flinch has ended and the hook has gone back to
        // sleep.
        Frames(6);
        EXPECT_FALSE(flinch->hookAwake(update));
        EXPECT_EQ(flinch->transform()->localScale(), Vector3(2.0f));
        EXPECT_EQ(flinch->transform()->localPosition(), Vector3(0.0f, 0.5f, 0.0f));
    }
}

TEST_F(LookMotionTest, TheLookBobsAndRocksWhileItsUnitWalksAndSettlesWhenItStops) {
    Platform::SceneObject* unit = Make("unit");
    Platform::SceneObject* look = Make("look", unit);
    look->transform()->SetLocalPosition({0.0f, 0.2f, 0.0f});
    auto* bob = look->Add<WalkBob>();
    bob->height = 0.1f;
    bob->stride = 0.5f;
    bob->rock = 6.0f;
    Frames(20);
    EXPECT_EQ(look->transform()->localPosition(), Vector3(0.0f, 0.2f, 0.0f));

    // Two metres a second: a step every quarter second.
    float highest = 0.0f, rolledLeft = 0.0f, rolledRight = 0.0f;
    for (int i = 0; i < 100; ++i) {
        // 0.04 m in each 0.02 s frame. Only the unit is moved; the look, its child, has to work
        // out the walk from that.
        unit->transform()->SetPosition({0.04f * static_cast<float>(i + 1), 0.0f, 0.0f});
        Frames(1);
        // Measured from the rest height, since the bob is added to it and must never push the look
        // below it.
        const float lift = look->transform()->localPosition().y - 0.2f;
        EXPECT_GE(lift, -1e-6f);
        EXPECT_LE(lift, 0.1f + 1e-6f);
        highest = std::max(highest, lift);
        rolledLeft = std::min(rolledLeft, bob->roll());
        rolledRight = std::max(rolledRight, bob->roll());
    }
    // A step lasts 12.5 frames, so no frame need fall exactly on the crest; the limits sit a
    // little under the full height and rock.
    EXPECT_GT(highest, 0.09f);
    EXPECT_LT(rolledLeft, -5.0f);
    EXPECT_GT(rolledRight, 5.0f);

    // Standing, the bob fades out within a second.
    Frames(50);
    EXPECT_FLOAT_EQ(bob->lift(), 0.0f);
    EXPECT_FLOAT_EQ(bob->roll(), 0.0f);
    // The lift has faded to nothing, so the look is back at its own height and not at zero.
    EXPECT_EQ(look->transform()->localPosition(), Vector3(0.0f, 0.2f, 0.0f));
}

}  // namespace
}  // namespace Rampart

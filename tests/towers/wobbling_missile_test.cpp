// The wobbling missile: it weaves off its launch line within its wobble limits, turns onto its
// target, then homes in and hits.

#include "towers/wobbling_homing_projectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/damage_collider.h"
#include "actors/damager.h"
#include "actors/targetable.h"
#include "target_fixture.h"
#include "towers/contact_destroyer.h"

namespace Rampart {
namespace {

namespace Math = Platform::Math;
using Platform::SceneObject;
using Platform::Vector3;
using State = WobblingHomingProjectile::State;

constexpr float k_Step = 0.02f;

class WobblingMissileTest : public Testing::TargetTest {
protected:
    Targetable* Target(const Vector3& at) { return TargetTest::Target("target", at, 2.0f); }
    // A missile at the origin that hits for 10 and leaves play on contact.
    WobblingHomingProjectile* Missile(float magnitude) {
        SceneObject* o = At("missile", Vector3(0.0f));
        Sphere(o, 0.2f);
        o->Add<Platform::RigidBody>()->SetUseGravity(false);
        o->Add<Damager>()->damage = 10.0f;
        o->Add<ContactDestroyer>();
        auto* missile = o->Add<WobblingHomingProjectile>();
        missile->startSpeed = 10.0f;
        missile->wobbleMagnitude = magnitude;
        missile->wobbleTimeRange = {2.0f, 3.0f};
        missile->wobbleDirectionChangeSpeed = 1.0f;  // each wobble settles before the next is drawn
        missile->turningTime = 0.3f;
        body = o->Get<Platform::RigidBody>();
        return missile;
    }

    Platform::RigidBody* body = nullptr;
};

TEST_F(WobblingMissileTest, WeavesWithinItsLimitsThenTurnsHomesAndHits) {
    for (float magnitude : {0.0f, 7.0f, 20.0f}) {
        SCOPED_TRACE(magnitude);
        Restart();
        Targetable* target = Target({25, 0, 0});
        WobblingHomingProjectile* missile = Missile(magnitude);
        Platform::Ref<SceneObject> missileObject = missile->sceneObject();
        missile->SetHomingTarget(target);
        missile->FireAtPoint({0, 0, 0}, {0, 0, 30});  // launched off to the side of its target
        ASSERT_EQ(missile->state(), State::Wobbling);

        // Each frame turns the flight by the current wobble, at most the limit about each of two
        // axes; the speed stays.
        const float maxTurn = std::sqrt(2.0f) * magnitude + 0.01f;
        Vector3 previous = body->velocity();
        float largestTurn = 0.0f;
        int wobbleFrames = 0;
        while (missile->state() == State::Wobbling && wobbleFrames < 200) {
            Frames(1, k_Step);
            ++wobbleFrames;
            const Vector3 velocity = body->velocity();
            const float turn = Math::Angle(previous, velocity);
            largestTurn = std::max(largestTurn, turn);
            EXPECT_LE(turn, maxTurn) << "frame " << wobbleFrames;
            EXPECT_NEAR(Math::Magnitude(velocity), 10.0f, 1e-3f);
            EXPECT_GT(glm::dot(missile->transform()->forward(), Math::Normalize(velocity)), 0.9999f)
                << "it faces along its flight";
            previous = velocity;
        }
        const float wobbleTime = static_cast<float>(wobbleFrames) * k_Step;
        EXPECT_GE(wobbleTime, 2.0f - 1e-4f);
        EXPECT_LE(wobbleTime, 3.0f + k_Step);
        if (magnitude == 0.0f) {
            EXPECT_EQ(largestTurn, 0.0f) << "no wobble: straight along the launch line";
        } else {
            EXPECT_GT(largestTurn, 0.3f * magnitude) << "it does weave";
        }

        int turnFrames = 0;
        while (missile->state() == State::Turning && turnFrames < 100) {
            Frames(1, k_Step);
            ++turnFrames;
        }
        EXPECT_NEAR(static_cast<float>(turnFrames) * k_Step, 0.3f, k_Step + 1e-4f);
        ASSERT_EQ(missile->state(), State::Targeting);
        Frames(1, k_Step);
        const Vector3 toTarget = Math::Normalize(target->position() - missile->transform()->position());
        EXPECT_GT(glm::dot(Math::Normalize(body->velocity()), toTarget), 0.999f) << "heading for the target";

        for (int i = 0; i < 600 && missileObject; ++i)
            Frames(1, k_Step);
        EXPECT_FALSE(missileObject) << "it struck and left play";
        EXPECT_EQ(target->configuration.currentHealth(), 90.0f);
    }
}

TEST_F(WobblingMissileTest, FliesStraightOnceItsTargetIsGoneAndWobblesAgainWhenFiredAnew) {
    Targetable* first = Target({0, 0, 30});
    WobblingHomingProjectile* missile = Missile(7.0f);
    missile->SetHomingTarget(first);
    missile->FireAtPoint({0, 0, 0}, {0, 0, 30});
    Frames(5, k_Step);
    ASSERT_EQ(missile->state(), State::Wobbling);
    first->Remove();
    const Vector3 velocity = body->velocity();
    Frames(10, k_Step);
    EXPECT_EQ(missile->homingTarget(), nullptr);
    EXPECT_LT(Math::Distance(body->velocity(), velocity), 1e-3f) << "no more weaving without a target";

    // Fired again (as a pooled copy is) it starts with a fresh wobble.
    Targetable* second = Target({20, 0, 0});
    missile->SetHomingTarget(second);
    missile->FireAtPoint({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(missile->state(), State::Wobbling);
    Frames(3, k_Step);
    EXPECT_GT(Math::Angle(body->velocity(), {1, 0, 0}), 0.0f) << "weaving off the new launch line";
}

TEST_F(WobblingMissileTest, TurnsOntoATargetBehindItAlongTheShorterArc) {
    // A target almost straight behind, to either side: the rotation onto it is close to half a
    // turn, where the two signs of a rotation's quaternion lie on either side of the blend.
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "behind on the left" : "behind on the right");
        Restart();
        Targetable* target = Target({side * 4.0f, 0, -25});
        WobblingHomingProjectile* missile = Missile(0.0f);
        missile->wobbleTimeRange = {k_Step, k_Step};  // straight into the turn
        missile->turningTime = 0.4f;
        missile->SetHomingTarget(target);
        missile->FireAtPoint({0, 0, 0}, {0, 0, 30});
        Frames(1, k_Step);
        ASSERT_EQ(missile->state(), State::Turning);

        float previousError = 180.0f;
        while (missile->state() == State::Turning) {
            Frames(1, k_Step);
            const Vector3 forward = missile->transform()->forward();
            EXPECT_GE(forward.x * side, -1e-3f) << "it swings towards the target's side";
            const float error = Math::Angle(forward, target->position() - missile->transform()->position());
            EXPECT_LE(error, previousError + 0.05f);
            previousError = error;
        }
        EXPECT_LT(previousError, 1.0f);
    }
}

}  // namespace
}  // namespace Rampart

/*
 * Checks how an enemy is exchanged for its ragdoll: Replace copies a template, poses the copy
 * after the enemy, passes on the collected force and has the enemy removed. The pose comes from
 * walking both hierarchies side by side, so the fixture's two trees differ on purpose in names and
 * number of children. The force travels from the EnemyController into a RigidbodyDelayedForce on
 * the copy, whose effect on bodies has its own test. One test gets the swap by leaving an animator
 * state instead of calling Replace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/enemy_controller.h"
#include "kit/replace_with_ragdoll.h"
#include "kit/replace_with_ragdoll_smb.h"
#include "kit/rigidbody_delayed_force.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using Fieldkit::EnemyController;
using Fieldkit::ReplaceWithRagdoll;
using Fieldkit::RigidbodyDelayedForce;

// Compares in world space, so a bone can match even below a parent that has kept a different pose.
void ExpectSamePlacement(const Transform& a, const Transform& b, const std::string& what) {
    EXPECT_NEAR(Math::Distance(a.position(), b.position()), 0.0f, 1e-4f) << what;
    EXPECT_NEAR(Math::Angle(a.rotation(), b.rotation()), 0.0f, 0.05f) << what;
}

class RagdollTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        // Enemy: Root { Hips { Spine { Head }, LegL, LegR }, Weapon }, every bone posed.
        enemy = Make("Root");
        enemy->transform()->SetPosition({3, 0, 4});
        enemy->transform()->SetEulerAngles({0, 30, 0});
        SceneObject* hips = Bone("Hips", enemy, {0, 1, 0}, {10, 0, 0});
        SceneObject* spine = Bone("Spine", hips, {0, 0.5f, 0}, {0, 0, 20});
        Bone("Head", spine, {0, 0.6f, 0.1f}, {-15, 40, 0});
        Bone("LegL", hips, {-0.2f, -0.5f, 0}, {30, 0, 0});
        Bone("LegR", hips, {0.2f, -0.5f, 0}, {-30, 0, 5});
        Bone("Weapon", enemy, {0.5f, 1, 0.3f}, {0, 90, 0});
        controller = enemy->Add<EnemyController>();
        replace = enemy->Add<ReplaceWithRagdoll>();

        // Ragdoll: the same bones in their rest pose, with a differently named spine and no right
        // leg or weapon.
        ragdoll = SceneObject::CreateInert("Root");
        SceneObject* rHips = ragdoll->AddInertChild("Hips");
        // The rest pose differs from the enemy's throughout, here 0.9 against 1 for the hips, so a
        // match can only come from copying.
        rHips->transform()->SetLocalPosition({0, 0.9f, 0});
        SceneObject* torso = rHips->AddInertChild("Torso");
        torso->transform()->SetLocalPosition({0, 0.4f, 0});
        torso->AddInertChild("Head")->transform()->SetLocalPosition({0, 0.5f, 0});
        rHips->AddInertChild("LegL")->transform()->SetLocalPosition({-0.1f, -0.4f, 0});
        replace->ragdollPrefab = ragdoll.get();
    }
    SceneObject* Bone(const char* name, SceneObject* parent, const Vector3& local, const Vector3& euler) {
        SceneObject* o = Make(name, parent);
        o->transform()->SetLocalPosition(local);
        o->transform()->SetLocalEulerAngles(euler);
        return o;
    }
    Transform* Find(SceneObject* root, const char* path) { return root->transform()->Find(path); }

    SceneObject* enemy = nullptr;
    EnemyController* controller = nullptr;
    ReplaceWithRagdoll* replace = nullptr;
    std::unique_ptr<SceneObject> ragdoll;
};

TEST_F(RagdollTest, CopyIsPosedByNameAndWalkedByPosition) {
    // The two forces must add up: (1, 2, 3) + (0, 0, 1) = (1, 2, 4), the value expected on the
    // copy.
    controller->AddForce({1, 2, 3});
    controller->AddForce({0, 0, 1});
    SceneObject* copy = replace->Replace();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    ExpectSamePlacement(*copy->transform(), *enemy->transform(), "root");
    ExpectSamePlacement(*Find(copy, "Hips"), *Find(enemy, "Hips"), "Hips");
    ExpectSamePlacement(*Find(copy, "Hips/LegL"), *Find(enemy, "Hips/LegL"), "LegL");
    // A name that differs keeps the template's pose, but the walk goes on below it by position.
    EXPECT_EQ(Find(copy, "Hips/Torso")->localPosition(), Vector3(0, 0.4f, 0));
    EXPECT_EQ(Find(copy, "Hips/Torso")->localRotation(), Math::Identity());
    // Torso is not posed, so Head can only land on the enemy's head if its world placement is
    // written; local values copied below Torso would put it elsewhere.
    ExpectSamePlacement(*Find(copy, "Hips/Torso/Head"), *Find(enemy, "Hips/Spine/Head"), "Head");

    auto* push = copy->Get<RigidbodyDelayedForce>();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->forceToAdd, Vector3(1, 2, 4));

    EXPECT_TRUE(IsAlive(enemy));  // removed at the end of the frame
    // The enemy still exists at this point, so the second call has to notice the pending removal
    // by itself, or it would leave two ragdolls.
    EXPECT_EQ(replace->Replace(), nullptr) << "a dying enemy leaves one ragdoll";
    // A Ref turns false once its object is gone, which the raw enemy pointer cannot show.
    Ref<SceneObject> gone = enemy;
    Frames(1);
    EXPECT_FALSE(gone);
}

TEST_F(RagdollTest, ShorterTemplateStopsTheSiblingStepAndClimbs) {
    // The template's Hips has no third child: after LegL the walk climbs instead of stepping to
    // LegR, and goes on with the roots' second children.
    ragdoll->AddInertChild("Weapon")->transform()->SetLocalPosition({9, 9, 9});
    // The pairs visited are Hips, Spine with Torso, Head and LegL; LegR has no partner, so both
    // sides climb to Hips and step on to Weapon. The {9, 9, 9} is a rest position that must be
    // overwritten.
    SceneObject* copy = replace->Replace();
    ASSERT_NE(copy, nullptr);
    ExpectSamePlacement(*Find(copy, "Hips/LegL"), *Find(enemy, "Hips/LegL"), "LegL");
    ExpectSamePlacement(*Find(copy, "Weapon"), *Find(enemy, "Weapon"), "Weapon");
}

TEST_F(RagdollTest, ReplaceNeedsATemplate) {
    replace->ragdollPrefab = nullptr;
    EXPECT_EQ(replace->Replace(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ReplaceWithRagdoll has no ragdoll template"));
    // Removal waits for the end of a frame, so one is run here to bring out a removal requested by
    // mistake.
    Frames(1);
    EXPECT_TRUE(IsAlive(enemy));
}

TEST_F(RagdollTest, LeavingTheStateSwapsTheEnemyForItsRagdoll) {
    AnimatorController c("Enemy");
    c.AddParameter("Die", AnimatorParameterType::Trigger);
    c.AddState("Alive");
    c.AddState("Dead");
    c.AddTransition("Alive", "Dead").conditions = {{AnimatorConditionMode::If, "Die", 0}};
    // The behaviour sits on "Alive", the state being left; "Dead" carries none, so the swap has to
    // come from the exit.
    c.AddStateBehaviour<Fieldkit::ReplaceWithRagdollSMB>("Alive");
    auto* animator = enemy->Add<Animator>();
    animator->SetController(&c);
    Ref<SceneObject> alive = enemy;
    Frames(3);
    EXPECT_TRUE(alive);
    animator->SetTrigger("Die");
    // This one frame must take the trigger, leave "Alive", make the ragdoll and remove the enemy.
    Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_NE(world->Find("Root"), nullptr) << "the ragdoll took its place";
    // Enemy and template share the name "Root", so the name alone proves little. The fixture gives
    // the enemy no RigidbodyDelayedForce, so finding one shows that this is the copy.
    EXPECT_NE(world->Find("Root")->Get<RigidbodyDelayedForce>(), nullptr);
}

TEST_F(RagdollTest, DelayedForceSetsEveryBodyOnItsFirstFrame) {
    world->System<PhysicsWorld>();
    SceneObject* doll = Make("Doll");
    doll->transform()->SetEulerAngles({0, 90, 0});  // right axis is -z
    auto* torso = doll->Add<RigidBody>();
    auto* arm = Make("Arm", doll)->Add<RigidBody>();
    auto* push = doll->Add<RigidbodyDelayedForce>();
    push->forceToAdd = Vector3(0, 4, 2);
    Frames(1);
    for (RigidBody* body : {torso, arm}) {
        EXPECT_EQ(body->maxAngularSpeed(), 45.0f);
        EXPECT_NEAR(Math::Distance(body->velocity(), Vector3(0, 4, 2)), 0.0f, 1e-5f);
        // The spin is 45, the full limit, about the opposite of the right axis: with right at (0,
        // 0, -1), -45 times it gives (0, 0, 45). The arm inherits the doll's rotation and so gets
        // the same vector.
        EXPECT_NEAR(Math::Distance(body->angularVelocity(), Vector3(0, 0, 45)), 0.0f, 1e-3f);
    }
}

}  // namespace

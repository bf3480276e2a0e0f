/*
 * Puts a wolf and a player on open ground and checks the wolf's behaviour from outside, through
 * its state, its distance from home and the hit points on both sides. The tests move the player
 * into or out of sight, or damage the wolf directly, then let frames pass and read the state
 * again. Waiting goes through RunUntil, where a result above 0 counts as the condition having been
 * met within the frame limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "../platform/nav/nav_fixture.h"
#include "kit/creature.h"
#include "kit/damageable.h"
#include "kit/damager.h"
#include "kit/player_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/services/message_system.h"

namespace {

using namespace Platform;
using Fieldkit::Creature;

// A wolf on open ground and a player standing still: the wolf's jaws hurt the player's layer.
class CreatureTest : public Testing::NavTest {
protected:
    static constexpr int k_PlayerLayer = 12;

    void SetUp() override {
        NavTest::SetUp();
        world->System<PhysicsWorld>();
        Ground(80, 80);
        SceneObject* playerObject = Make("Player");
        playerObject->layer = k_PlayerLayer;
        // At 30 units the player is well beyond the detection radius of 14, even if the wolf
        // wanders 4 units closer, so the wolf starts out unaware.
        playerObject->transform()->SetPosition({0, 0, 30});
        playerObject->Add<BoxCollider>()->SetSize({1, 2, 1});
        playerObject->Add<RigidBody>()->SetKinematic(true);
        playerHealth = playerObject->Add<Fieldkit::Damageable>();
        playerHealth->maxHitPoints = 10;
        playerHealth->ResetDamage();
        player = playerObject->Add<Fieldkit::PlayerController>();

        SceneObject* wolfObject = Make("Wolf");
        wolfObject->Add<NavAgent>()->radius = 0.5f;
        wolfObject->Add<BoxCollider>()->SetSize({0.8f, 1, 1.6f});
        wolfObject->Add<RigidBody>()->SetKinematic(true);
        wolfHealth = wolfObject->Add<Fieldkit::Damageable>();
        wolfHealth->maxHitPoints = 2;
        wolfHealth->ResetDamage();
        SceneObject* head = Make("Head", wolfObject);
        head->transform()->SetLocalPosition({0, 0.8f, 0.9f});
        auto* jaws = head->Add<Fieldkit::Damager>();
        jaws->radius = 1.0f;
        jaws->tip = Vector3(0.0f);
        jaws->hitLayers = LayerMask::Of(k_PlayerLayer);
        wolf = wolfObject->Add<Creature>();
        wolf->jaws = jaws;
        wolf->scanner.detectionRadius = 14.0f;
        wolf->wanderRadius = 4.0f;
        // Sums the amounts in the coin messages sent to the player, counting 0 for one without a
        // number; the bounty test compares the sum with wolf->bounty.
        MessageSystem::AddListener(playerObject, "Get", "Coin",
                                   [this](const MessageArgs& a) { paid += a.firstIntValue().value_or(0); });
    }
    void PlayerAt(const Vector3& p) { player->transform()->SetPosition(p); }

    Fieldkit::PlayerController* player = nullptr;
    Fieldkit::Damageable* playerHealth = nullptr;
    Fieldkit::Damageable* wolfHealth = nullptr;
    Creature* wolf = nullptr;
    int paid = 0;
};

TEST_F(CreatureTest, ItWandersNearHomeUntilItSeesThePlayerThenChasesAndBites) {
    Frames(300);
    EXPECT_EQ(wolf->state(), Creature::State::Wander) << "the player is out of sight";
    EXPECT_LT(Math::Distance(wolf->transform()->position(), wolf->home()), wolf->wanderRadius + 1.0f);

    // Measured from the wolf's present position because it has wandered by now; 10 units is inside
    // the detection radius of 14.
    PlayerAt(wolf->transform()->position() + Vector3(0, 0, 10));
    ASSERT_GT(RunUntil([&] { return wolf->state() == Creature::State::Chase; }, 10), 0);
    const int bitten = RunUntil([&] { return playerHealth->currentHitPoints < 10; }, 400);
    EXPECT_GT(bitten, 0) << "the wolf never reached and bit the player";
    EXPECT_LT(Math::Distance(wolf->transform()->position(), player->transform()->position()), 3.0f);
}

TEST_F(CreatureTest, ItGivesUpOnAPlayerOutOfSightAndGoesHome) {
    PlayerAt(wolf->transform()->position() + Vector3(0, 0, 8));
    ASSERT_GT(RunUntil([&] { return wolf->state() == Creature::State::Chase; }, 10), 0);
    Frames(20);
    PlayerAt({35, 0, -35});
    const int frames = RunUntil([&] { return wolf->state() == Creature::State::Wander; }, 400);
    // Dividing by 0.02 turns seconds into frames, less two frames of slack: a giveUpTime of 2 s
    // would need more than 98 frames.
    EXPECT_GT(frames, static_cast<int>(wolf->giveUpTime / 0.02f) - 2) << "it keeps looking for a while";
    Frames(400);
    EXPECT_LT(Math::Distance(wolf->transform()->position(), wolf->home()), wolf->wanderRadius + 1.0f);
}

TEST_F(CreatureTest, AHitMakesItFlinchAndTheLastHitKillsItAndPaysItsBounty) {
    Frames(5);
    // Takes one of two hit points, so the wolf survives. The state is read with no frame between,
    // so the change has to happen inside TakeDamage.
    wolfHealth->TakeDamage(1);
    EXPECT_EQ(wolf->state(), Creature::State::Hurt);
    Frames(30);
    EXPECT_NE(wolf->state(), Creature::State::Hurt) << "the flinch is short";
    wolfHealth->TakeDamage(1);
    EXPECT_EQ(wolf->state(), Creature::State::Dead);
    EXPECT_EQ(paid, wolf->bounty);
    // Nothing may use the wolf pointers after these frames, as its object is gone by then.
    Frames(40);
    EXPECT_EQ(world->Find("Wolf"), nullptr) << "the body is cleared away";
}

}  // namespace

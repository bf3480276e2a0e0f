#include <gtest/gtest.h>

#include <vector>

#include "kit/checkpoint.h"
#include "kit/damageable.h"
#include "kit/player_controller.h"
#include "kit/player_input.h"
#include "kit/target_scanner.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"
#include "support/world_fixture.h"

using Platform::HorseController;
using Platform::HorseGait;
using Platform::KeyCode;
using Platform::Vector3;

namespace {

class PaddockTest : public Testing::WorldTest {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        previousRoot = Platform::Content::defaultRoot();
        Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        Platform::SetUpWorld(*world);
        input = &Platform::ScriptedInput::Install(*world);
        world->System<Platform::SceneManager>().LoadScene("Paddock");
        world->Frame(k_Frame);
        player = Fieldkit::PlayerController::instance();
        ASSERT_NE(player, nullptr) << "the Paddock did not load";
        horse = player->Get<HorseController>();
        ASSERT_NE(horse, nullptr);
    }
    void TearDown() override {
        WorldTest::TearDown();
        Platform::Content::SetDefaultRoot(previousRoot);
    }
    void Ride(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / k_Frame + 0.5f); ++i)
            world->Frame(k_Frame);
    }
    Vector3 Position() const { return horse->transform()->position(); }
    void Place(const Vector3& at, float yaw) {
        horse->Teleport(at, yaw);
        Ride(0.3f);
    }

    std::string previousRoot;
    Platform::ScriptedInput* input = nullptr;
    Fieldkit::PlayerController* player = nullptr;
    HorseController* horse = nullptr;
};

TEST_F(PaddockTest, FromStandingToGallopWithinTheAccelerationTime) {
    const Platform::HorseTuning& tuning = horse->settings();
    std::vector<HorseGait> gaits;
    Place({0, 0, -50}, 0);
    horse->gaitChanged.Subscribe([&](HorseGait g) { gaits.push_back(g); });
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    float t = 0.0f;
    while (t < 2.0f * tuning.accelerationTime && horse->forwardSpeed() < tuning.gallopSpeed - 0.05f) {
        world->Frame(k_Frame);
        t += k_Frame;
    }
    EXPECT_LE(t, tuning.accelerationTime + 0.1f);
    EXPECT_GE(t, 0.8f * tuning.accelerationTime) << "no faster than the tuning says";
    EXPECT_EQ(horse->gait(), HorseGait::Gallop);
    const std::vector<HorseGait> order{HorseGait::Walk, HorseGait::Trot, HorseGait::Canter,
                                       HorseGait::Gallop};
    EXPECT_EQ(gaits, order) << "every gait in turn on the way up";
    Ride(0.5f);
    EXPECT_NEAR(horse->forwardSpeed(), tuning.gallopSpeed, 0.05f) << "gallop speed is the top";
}

TEST_F(PaddockTest, EachStickDeflectionHasItsGait) {
    // The keyboard gives full deflection: a canter, a walk with the walk button, a gallop with the
    // sprint button, and backing up on the back key.
    struct Case {
        std::vector<KeyCode> keys;
        HorseGait gait;
        float speed;
    };
    const Platform::HorseTuning& tuning = horse->settings();
    const Case cases[] = {
        {{KeyCode::W}, HorseGait::Canter, tuning.canterSpeed},
        {{KeyCode::W, KeyCode::C}, HorseGait::Walk, tuning.walkSpeed},
        {{KeyCode::W, KeyCode::LeftShift}, HorseGait::Gallop, tuning.gallopSpeed},
        {{KeyCode::S}, HorseGait::Reverse, -tuning.reverseSpeed},
        {{}, HorseGait::Stand, 0.0f},
    };
    for (const Case& c : cases) {
        Place({0, 0, -50}, 0);
        input->ReleaseAllKeys();
        for (KeyCode k : c.keys)
            input->Press(k);
        Ride(3.5f);
        EXPECT_EQ(horse->gait(), c.gait) << Platform::ToString(c.gait);
        EXPECT_NEAR(horse->forwardSpeed(), c.speed, 0.1f) << Platform::ToString(c.gait);
    }
}

TEST_F(PaddockTest, TurnsOnTheSpotWhenStandingAndInArcsAtSpeed) {
    Place({0, 0, -35}, 0);
    input->Press(KeyCode::D);
    Ride(1.5f);  // the key's axis reaches full deflection
    const float standing = horse->yaw();
    Ride(1.0f);
    EXPECT_LT(Platform::Math::Distance(Position(), Vector3(0, 0, -35)), 0.2f) << "no ground covered";
    EXPECT_NEAR(Platform::Math::DeltaAngle(standing, horse->yaw()), horse->settings().turnRateStanding, 5.0f);

    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    Ride(4.0f);
    const float before = horse->yaw();
    Ride(1.0f);
    const float perSecond = Platform::Math::DeltaAngle(before, horse->yaw());
    EXPECT_GT(perSecond, 0.0f);
    EXPECT_NEAR(perSecond, horse->settings().turnRateAtGallop, 8.0f) << "wide arcs at a gallop";
}

TEST_F(PaddockTest, AJumpClearsTheFenceAndAWalkDoesNot) {
    const float fence = world->Find("Fence")->transform()->position().z;
    struct Case {
        const char* name;
        bool walk;
        bool jump;
        bool clears;
    };
    for (const Case c :
         {Case{"walk into it", true, false, false}, Case{"canter into it", false, false, false},
          Case{"canter and jump", false, true, true}}) {
        Place({0, 0, 8}, 0);
        input->ReleaseAllKeys();
        input->Press(KeyCode::W);
        if (c.walk) input->Press(KeyCode::C);
        bool jumped = false;
        for (int i = 0; i < 10 * 60; ++i) {
            if (c.jump && !jumped && Position().z > fence - 4.0f) {
                input->Tap(KeyCode::Space);
                jumped = true;
            }
            world->Frame(k_Frame);
        }
        if (c.clears)
            EXPECT_GT(Position().z, fence + 2.0f) << c.name;
        else
            EXPECT_LT(Position().z, fence - 1.0f) << c.name;
        EXPECT_TRUE(horse->isGrounded()) << c.name;
    }
}

TEST_F(PaddockTest, StaminaDrainsAtGallopBlocksTheSprintAtZeroThenRecovers) {
    Place({0, 0, -35}, 0);
    int exhausted = 0;
    horse->exhausted.Subscribe([&] { ++exhausted; });
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    input->Press(KeyCode::D);  // a wide circle in the open field
    Ride(2.0f);
    const float early = horse->stamina();
    EXPECT_LT(early, horse->maxStamina());
    Ride(12.0f);
    EXPECT_EQ(exhausted, 1);
    EXPECT_TRUE(horse->isSprintBlocked());
    EXPECT_LE(horse->forwardSpeed(), horse->settings().canterSpeed + 0.05f) << "no gallop while blocked";
    EXPECT_NE(horse->gait(), HorseGait::Gallop);

    input->ReleaseAllKeys();
    Ride(4.0f);
    EXPECT_GT(horse->stamina(), horse->settings().sprintResumeStamina);
    EXPECT_FALSE(horse->isSprintBlocked());
    Ride(6.0f);
    EXPECT_FLOAT_EQ(horse->stamina(), horse->maxStamina()) << "full again after a rest";
}

TEST_F(PaddockTest, StopsBelowASlopeTooSteepAndClimbsAGentleOne) {
    struct Case {
        const char* name;
        Vector3 start;
        bool climbs;
    };
    for (const Case c : {Case{"45 degrees", {15, 0, 18}, false}, Case{"15 degrees", {-15, 0, 18}, true}}) {
        input->ReleaseAllKeys();
        Place(c.start, 0);
        input->Press(KeyCode::W);
        for (int i = 0; i < 6 * 60 && Position().z < 37.0f; ++i)
            world->Frame(k_Frame);
        if (c.climbs) {
            EXPECT_NEAR(Position().y, 2.5f, 0.1f) << c.name << ": on the plateau";
        } else {
            EXPECT_LT(Position().y, 0.3f) << c.name;
            EXPECT_LT(Position().z, 25.5f) << c.name;
            EXPECT_NEAR(horse->forwardSpeed(), 0.0f, 0.3f) << c.name;
        }
    }
}

TEST_F(PaddockTest, SwimsDeepWaterAndACautiousHorseRefusesIt) {
    Place({16, 0, 0}, 90);
    input->Press(KeyCode::W);
    Ride(4.0f);
    EXPECT_TRUE(horse->isSwimming());
    EXPECT_EQ(horse->gait(), HorseGait::Swim);
    EXPECT_NEAR(horse->forwardSpeed(), horse->settings().swimSpeed, 0.1f);
    const float drained = horse->stamina();
    EXPECT_LT(drained, horse->maxStamina()) << "swimming tires";
    Ride(5.0f);
    EXPECT_FALSE(horse->isSwimming()) << "out over the far bank";
    EXPECT_GT(Position().x, 36.0f);

    Platform::HorseTuning cautious;
    cautious.canSwim = false;
    horse->tuning = &cautious;
    input->ReleaseAllKeys();
    Place({16, 0, 0}, 90);
    input->Press(KeyCode::W);
    Ride(5.0f);
    EXPECT_FALSE(horse->isSwimming());
    EXPECT_TRUE(horse->isRefusing());
    EXPECT_LT(Position().x, 27.0f) << "stops where the water gets deep";
    horse->tuning.Reset();
}

TEST_F(PaddockTest, FallingInThePitRespawnsAtTheCheckpointUnseenMeanwhile) {
    Platform::SceneObject* watcher = Make("Watcher");
    watcher->transform()->SetPosition({-18, 0, -8});
    Fieldkit::TargetScanner scanner;
    scanner.detectionRadius = 40.0f;
    scanner.detectionAngle = 360.0f;
    const auto checkpoint = world->FindFirst<Fieldkit::Checkpoint>();
    ASSERT_NE(checkpoint, nullptr);

    input->Press(KeyCode::W);
    Ride(1.5f);
    EXPECT_EQ(player->lastCheckpoint(), checkpoint) << "rode through the gate";
    input->ReleaseAllKeys();
    Place({-26, 0, 0}, -90);
    EXPECT_EQ(scanner.Detect(*watcher->transform(), false), player);

    input->Press(KeyCode::W);
    bool sawRespawning = false, hiddenWhileRespawning = true;
    for (int i = 0; i < 8 * 60 && !(sawRespawning && !player->respawning); ++i) {
        world->Frame(k_Frame);
        if (player->respawning) {
            sawRespawning = true;
            hiddenWhileRespawning =
                hiddenWhileRespawning && scanner.Detect(*watcher->transform(), false) == nullptr;
        }
    }
    ASSERT_TRUE(sawRespawning);
    EXPECT_TRUE(hiddenWhileRespawning);
    EXPECT_FALSE(player->respawning);
    EXPECT_EQ(player->deaths(), 1);
    const Vector3 spawn = checkpoint->spawnTransform()->position();
    EXPECT_LT(Platform::Math::Distance(Position(), spawn), 1.0f);
    EXPECT_EQ(scanner.Detect(*watcher->transform(), false), player) << "seen again once back";
}

TEST_F(PaddockTest, ReleaseControlStopsTheHorse) {
    Place({0, 0, -50}, 0);
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    Ride(3.0f);
    ASSERT_GT(horse->forwardSpeed(), 8.0f);
    auto* playerInput = Fieldkit::PlayerInput::Instance();
    playerInput->ReleaseControl();
    Ride(2.0f);
    EXPECT_NEAR(horse->forwardSpeed(), 0.0f, 0.05f);
    EXPECT_EQ(horse->gait(), HorseGait::Stand);
    const Vector3 stopped = Position();
    Ride(1.0f);
    EXPECT_LT(Platform::Math::Distance(Position(), stopped), 0.05f);
    playerInput->GainControl();
    Ride(1.0f);
    EXPECT_GT(horse->forwardSpeed(), 1.0f) << "rides on once control is back";
}

}  // namespace

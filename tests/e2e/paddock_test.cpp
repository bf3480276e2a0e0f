/*
 * Rides the player's horse through the Paddock scene with scripted keys and mouse, and checks
 * gaits, stamina, jumps, swimming, falls, respawning, blows and the camera. The fixture loads the
 * scene; the tests then press keys, advance the world in steps of a sixtieth of a second and read
 * back the state of horse, player or camera. A pressed key stays held until it is released, so one
 * phase of a test often builds on the keys of the phase before. Many expected values come from the
 * horse's own tuning, so retuning moves the expectation along with the behaviour. Stored upgrade
 * levels take effect through Reload, which also replaces the player and horse pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/checkpoint.h"
#include "kit/damageable.h"
#include "kit/player_controller.h"
#include "kit/player_input.h"
#include "kit/riding_camera.h"
#include "kit/target_scanner.h"
#include "platform/anim/animation_clip.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_gait_animator.h"
#include "platform/services/horse/horse_hoofbeats.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/rider_model.h"
#include "platform/storage/prefs.h"
#include "support/shipped_scene_fixture.h"

using Platform::HorseController;
using Platform::HorseGait;
using Platform::KeyCode;
using Platform::Vector3;

namespace {

// Holds the loaded Paddock and the helpers that drive it. SetUp leaves the horse where the scene
// puts it, so tests that need a known start call Place first.
class PaddockTest : public Testing::ShippedSceneTest {
protected:
    // The fixed step makes a duration a frame count: one second is 60 calls of Frame.
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        ShippedSceneTest::SetUp();
        input = &Platform::ScriptedInput::Install(*world);
        world->System<Platform::SceneManager>().LoadScene("Paddock");
        // The frame after LoadScene comes before the lookup of the player, so the scene has run
        // once by the time instance() is asked.
        world->Frame(k_Frame);
        player = Fieldkit::PlayerController::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use player
        // and horse without checking them again.
        ASSERT_NE(player, nullptr) << "the Paddock did not load";
        horse = player->Get<HorseController>();
        ASSERT_NE(horse, nullptr);
    }
    // Loads the Paddock again: the player's horse reads its upgrades when it starts.
    void Reload() {
        world->System<Platform::SceneManager>().LoadScene("Paddock");
        world->Frame(k_Frame);
        world->Frame(k_Frame);
        // The reload brings a new player and horse. Pointers a test took from the scene earlier,
        // such as a post or the camera, have to be looked up again too.
        player = Fieldkit::PlayerController::instance();
        ASSERT_NE(player, nullptr);
        horse = player->Get<HorseController>();
        ASSERT_NE(horse, nullptr);
    }
    // Top speed at a straight gallop.
    float MeasureTopSpeed() {
        input->ReleaseAllKeys();
        Place({0, 0, -55}, 0);
        input->Press(KeyCode::W);
        input->Press(KeyCode::LeftShift);
        // Keeps the highest speed of 300 frames (5 s) rather than the last one, so the result does
        // not depend on the moment at which the horse peaks.
        float top = 0.0f;
        for (int i = 0; i < 5 * 60; ++i) {
            world->Frame(k_Frame);
            top = std::max(top, horse->forwardSpeed());
        }
        input->ReleaseAllKeys();
        return top;
    }
    // Seconds of galloping (in a wide circle) from a full pool until the sprint runs dry.
    float MeasureGallopSeconds() {
        input->ReleaseAllKeys();
        Place({0, 0, -35}, 0);
        // The refill comes after Place, whose settling frames have then already passed, so the
        // count starts from a full pool.
        horse->Refill();
        input->Press(KeyCode::W);
        input->Press(KeyCode::LeftShift);
        input->Press(KeyCode::D);
        float galloping = 0.0f;
        // Ends on the frame that blocks the sprint. The limit of 40 s keeps a horse that does not
        // tire from looping forever.
        for (int i = 0; i < 40 * 60 && !horse->isSprintBlocked(); ++i) {
            world->Frame(k_Frame);
            // Frames with a full pool are the run-up through the slower gaits. Leaving them out
            // makes the sum comparable to pool size divided by drain per second.
            if (horse->stamina() < horse->maxStamina()) galloping += k_Frame;
        }
        input->ReleaseAllKeys();
        return galloping;
    }
    void Ride(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. 0.3 s comes to about 18.5 and
        // gives 18 frames; without it a quotient of 17.999 would be cut to 17.
        for (int i = 0; i < static_cast<int>(seconds / k_Frame + 0.5f); ++i)
            world->Frame(k_Frame);
    }
    Vector3 Position() const { return horse->transform()->position(); }
    // Yaw is in degrees: 0 heads along +z, 90 along +x and -90 along -x. Keys that are still held
    // act during the settling time, so release them first if the horse must stand at the given
    // spot.
    void Place(const Vector3& at, float yaw) {
        horse->Teleport(at, yaw);
        // About 18 frames for the horse to come to rest on the ground before anything is measured.
        Ride(0.3f);
    }

    // These three are not owned here. player and horse belong to the scene loaded last, and Reload
    // sets them again.
    Platform::ScriptedInput* input = nullptr;
    Fieldkit::PlayerController* player = nullptr;
    HorseController* horse = nullptr;
};

TEST_F(PaddockTest, FromStandingToGallopWithinTheAccelerationTime) {
    const Platform::HorseTuning& tuning = horse->settings();
    std::vector<HorseGait> gaits;
    Place({0, 0, -50}, 0);
    // Subscribed after Place, so gait changes from the teleport and the settling stay out of the
    // list.
    horse->gaitChanged.Subscribe([&](HorseGait g) { gaits.push_back(g); });
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    float t = 0.0f;
    // Stops just short of the gallop speed, since a speed that closes in on its target may not hit
    // it exactly. Were the acceleration time 2 s, the loop would give up at 4 s and the checks
    // below would accept 1.6 to 2.1 s.
    while (t < 2.0f * tuning.accelerationTime && horse->forwardSpeed() < tuning.gallopSpeed - 0.05f) {
        world->Frame(k_Frame);
        t += k_Frame;
    }
    EXPECT_LE(t, tuning.accelerationTime + 0.1f);
    EXPECT_GE(t, 0.8f * tuning.accelerationTime) << "no faster than the tuning says";
    EXPECT_EQ(horse->gait(), HorseGait::Gallop);
    const std::vector<HorseGait> order{HorseGait::Walk, HorseGait::Trot, HorseGait::Canter,
                                       HorseGait::Gallop};
    // Comparing whole lists also fails on a gait that is skipped, repeated or reported out of
    // turn.
    EXPECT_EQ(gaits, order) << "every gait in turn on the way up";
    Ride(0.5f);
    EXPECT_NEAR(horse->forwardSpeed(), tuning.gallopSpeed, 0.05f) << "gallop speed is the top";
}

TEST_F(PaddockTest, EachStickDeflectionHasItsGait) {
    // The keyboard gives full deflection: a canter, a walk with the walk button, a gallop with the
    // sprint button, and backing up on the back key.
    struct Case {
        // Pressed together and held for the whole ride; an empty list leaves the horse without
        // input.
        std::vector<KeyCode> keys;
        HorseGait gait;
        // Signed: the tuning stores the reverse speed as a positive number, while forwardSpeed()
        // is negative when backing up.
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
        // Long enough to get from the start to the steady speed of the gait, including the slowing
        // down left over from the case before.
        Ride(3.5f);
        EXPECT_EQ(horse->gait(), c.gait) << Platform::ToString(c.gait);
        EXPECT_NEAR(horse->forwardSpeed(), c.speed, 0.1f) << Platform::ToString(c.gait);
    }
}

TEST_F(PaddockTest, HoofBeatsQuickenWithTheGaitAndStopAtAStandstill) {
    auto* hooves = player->GetInChildren<Platform::HorseHoofbeats>();
    ASSERT_NE(hooves, nullptr);
    struct Case {
        std::vector<KeyCode> keys;
        // Both limits are zero for the standing horse, so a single beat fails that case.
        float minPerSecond, maxPerSecond;
    };
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{KeyCode::W, KeyCode::C}, 1.5f, 3.0f},
        {{KeyCode::W, KeyCode::LeftShift}, 4.0f, 6.0f},
    };
    for (const Case& c : cases) {
        Place({0, 0, -55}, 0);
        input->ReleaseAllKeys();
        for (KeyCode k : c.keys)
            input->Press(k);
        Ride(3.5f);
        // The counter keeps running from case to case, so the rate comes from the difference over
        // 2 s, taken once the gait is steady. At a walk 1.5 to 3 beats a second means 3 to 6
        // counted beats, at a gallop 8 to 12.
        const int before = hooves->beatsPlayed();
        Ride(2.0f);
        const float perSecond = static_cast<float>(hooves->beatsPlayed() - before) / 2.0f;
        EXPECT_GE(perSecond, c.minPerSecond) << Platform::ToString(horse->gait());
        EXPECT_LE(perSecond, c.maxPerSecond) << Platform::ToString(horse->gait());
    }
}

TEST_F(PaddockTest, TheModelPlaysTheClipOfItsGaitWithTheLegsInStride) {
    auto* animator = player->GetInChildren<Platform::HorseGaitAnimator>();
    auto* model = player->GetInChildren<Platform::HorseModel>();
    auto* rider = player->GetInChildren<Platform::RiderModel>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(rider->torso(), nullptr);
    struct Case {
        std::vector<KeyCode> keys;
        const char* clip;
        float minSwing, maxSwing;  // degrees the front left leg sweeps in a second
        float minSway;             // and the rider's torso at least
    };
    const Case cases[] = {
        {{}, "idle", 0.0f, 1.0f, 1.0f},
        {{KeyCode::W, KeyCode::C}, "walk", 25.0f, 45.0f, 4.0f},
        {{KeyCode::W, KeyCode::LeftShift}, "gallop", 75.0f, 100.0f, 6.0f},
    };
    for (const Case& c : cases) {
        Place({0, 0, -55}, 0);
        input->ReleaseAllKeys();
        for (KeyCode k : c.keys)
            input->Press(k);
        Ride(3.5f);
        // Fatal, because the next line reads the name through this pointer.
        ASSERT_NE(animator->shownClip(), nullptr);
        EXPECT_EQ(animator->shownClip()->name, c.clip);
        // Over a second: how far the front left leg and the rider's torso turn.
        float lowest[2] = {180.0f, 180.0f}, highest[2] = {-180.0f, -180.0f};
        // Index 0 is the leg and index 1 the torso. The lows start at 180 and the highs at -180,
        // so the first sample replaces both.
        for (int i = 0; i < 60; ++i) {
            world->Frame(k_Frame);
            const Platform::Transform* parts[2] = {model->hip(Platform::HorseModel::FrontLeft),
                                                   rider->torso()};
            for (int k = 0; k < 2; ++k) {
                const Platform::Quaternion q = parts[k]->localRotation();
                // Takes the turn about the x axis out of the quaternion, which holds the sine and
                // cosine of half the angle. A 30 degree pitch has x = 0.259 and w = 0.966; atan2
                // gives 15 degrees, and doubling gives 30 again.
                const float pitch = 2.0f * std::atan2(q.x, q.w) * Platform::Math::kRad2Deg;
                lowest[k] = std::min(lowest[k], pitch);
                highest[k] = std::max(highest[k], pitch);
            }
        }
        // The difference between the extremes is the sweep, so the leg's resting angle does not
        // matter. The upper limit catches a leg that swings too far for its gait.
        EXPECT_GE(highest[0] - lowest[0], c.minSwing) << c.clip;
        EXPECT_LE(highest[0] - lowest[0], c.maxSwing) << c.clip;
        EXPECT_GE(highest[1] - lowest[1], c.minSway) << c.clip << ": the rider sways with the stride";
    }
}

TEST_F(PaddockTest, TurnsOnTheSpotWhenStandingAndInArcsAtSpeed) {
    Place({0, 0, -35}, 0);
    input->Press(KeyCode::D);
    Ride(1.5f);  // the key's axis reaches full deflection
    // The first reading is taken after the axis has built up, so the following second holds the
    // full standing turn rate and not its ramp.
    const float standing = horse->yaw();
    Ride(1.0f);
    // Covers the whole 2.5 s since Place, the build-up included.
    EXPECT_LT(Platform::Math::Distance(Position(), Vector3(0, 0, -35)), 0.2f) << "no ground covered";
    EXPECT_NEAR(Platform::Math::DeltaAngle(standing, horse->yaw()), horse->settings().turnRateStanding, 5.0f);

    // D is still held, so the horse goes from turning on the spot into a circle. The 4 s let it
    // reach the gallop before one second of turning is measured.
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    Ride(4.0f);
    const float before = horse->yaw();
    Ride(1.0f);
    const float perSecond = Platform::Math::DeltaAngle(before, horse->yaw());
    // D has to increase the yaw: a turn to the wrong side gives a negative value here.
    EXPECT_GT(perSecond, 0.0f);
    EXPECT_NEAR(perSecond, horse->settings().turnRateAtGallop, 8.0f) << "wide arcs at a gallop";
}

TEST_F(PaddockTest, AJumpClearsTheFenceAndAWalkDoesNot) {
    // Read from the scene, so the take-off point and the limits below move with the fence.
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
            // The tap comes once, in the first frame in which the horse is less than 4 m from the
            // fence. Without the flag the condition would stay true and tap again in later frames.
            if (c.jump && !jumped && Position().z > fence - 4.0f) {
                input->Tap(KeyCode::Space);
                jumped = true;
            }
            world->Frame(k_Frame);
        }
        // The limits leave a gap from 1 m before the fence to 2 m beyond it, so a horse that ends
        // up on top of the fence fails either way. The grounded check afterwards rules out one
        // still in the air.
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
    // Counts the event, which has to come once for the whole ride although the sprint key stays
    // held after the pool is empty.
    horse->exhausted.Subscribe([&] { ++exhausted; });
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    input->Press(KeyCode::D);  // a wide circle in the open field
    Ride(2.0f);
    const float early = horse->stamina();
    EXPECT_LT(early, horse->maxStamina());
    Ride(12.0f);
    EXPECT_EQ(exhausted, 1);
    // The ride has lasted 14 s by now: long enough to drain the pool, and short enough that the
    // sprint is still blocked with W and shift held.
    EXPECT_TRUE(horse->isSprintBlocked());
    EXPECT_LE(horse->forwardSpeed(), horse->settings().canterSpeed + 0.05f) << "no gallop while blocked";
    EXPECT_NE(horse->gait(), HorseGait::Gallop);

    input->ReleaseAllKeys();
    Ride(4.0f);
    // The block ends some way above zero: after 4 s of rest the pool is past the resume mark and
    // the sprint is free, though the pool need not be full until 6 s later.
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
    // The two starts differ in x, which picks the bank. The plateau is 2.5 m up, so at 15 degrees
    // the climb takes about 2.5 / tan 15 = 9.3 m of the 19 m between z = 18 and z = 37.
    for (const Case c : {Case{"45 degrees", {15, 0, 18}, false}, Case{"15 degrees", {-15, 0, 18}, true}}) {
        input->ReleaseAllKeys();
        Place(c.start, 0);
        input->Press(KeyCode::W);
        for (int i = 0; i < 6 * 60 && Position().z < 37.0f; ++i)
            world->Frame(k_Frame);
        if (c.climbs) {
            EXPECT_NEAR(Position().y, 2.5f, 0.1f) << c.name << ": on the plateau";
        } else {
            // The three limits together say that the horse stands at the foot: not partly up, not
            // past it, and with a reported speed that reflects the stop although W is held.
            EXPECT_LT(Position().y, 0.3f) << c.name;
            EXPECT_LT(Position().z, 25.5f) << c.name;
            EXPECT_NEAR(horse->forwardSpeed(), 0.0f, 0.3f) << c.name;
        }
    }
}

TEST_F(PaddockTest, SwimsDeepWaterAndACautiousHorseRefusesIt) {
    // Heads along +x towards the pond. After 4 s the horse has to be in the water, and after 9 s
    // out on the other side beyond x = 36.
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

    // Default tuning except for the one flag, so swimming is what separates this ride from the
    // first.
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
    // cautious is a local of this test, so the horse has to let go of it before the test returns;
    // otherwise it would hold a pointer to a dead object during teardown.
    horse->tuning.Reset();
}

TEST_F(PaddockTest, AFallBeyondTheSafeHeightCostsHealth) {
    const Platform::HorseTuning& t = horse->settings();
    for (const float height : {2.0f, 6.0f}) {
        // The expected health below counts from the maximum, so the loss of one drop must not
        // carry over into the next.
        horse->Refill();
        float landedFrom = 0.0f;
        const auto token = horse->landed.Subscribe([&](float f) { landedFrom = f; });
        horse->Teleport({0, height, -50}, 0);
        Ride(2.0f);
        // The callback writes to landedFrom, which ends with this pass of the loop, so it must be
        // gone before then.
        horse->landed.Unsubscribe(token);
        EXPECT_NEAR(landedFrom, height, 0.05f);
        // Metres beyond the safe height are charged, and max() makes a lower fall free. With a
        // safe height of 3 m and 10 points a metre, 2 m would cost nothing and 6 m would cost 30.
        const float lost = std::max(0.0f, height - t.safeFallHeight) * t.fallDamagePerMetre;
        EXPECT_NEAR(horse->health(), horse->maxHealth() - lost, 0.5f) << "from " << height << " m";
        EXPECT_TRUE(horse->isGrounded());
    }
}

TEST_F(PaddockTest, FallingInThePitRespawnsAtTheCheckpointUnseenMeanwhile) {
    Platform::SceneObject* watcher = Make("Watcher");
    watcher->transform()->SetPosition({-18, 0, -8});
    // A full circle and a 40 m radius take direction and range out of the question. The spot
    // before the pit is about 11 m from the watcher, so when the scanner loses the player it is
    // because of the respawn.
    Fieldkit::TargetScanner scanner;
    scanner.detectionRadius = 40.0f;
    scanner.detectionAngle = 360.0f;
    const auto checkpoint = world->FindFirst<Fieldkit::Checkpoint>();
    ASSERT_NE(checkpoint, nullptr);

    // No Place here: the horse rides from where the scene puts it, which leads through the
    // checkpoint.
    input->Press(KeyCode::W);
    Ride(1.5f);
    EXPECT_EQ(player->lastCheckpoint(), checkpoint) << "rode through the gate";
    input->ReleaseAllKeys();
    Place({-26, 0, 0}, -90);
    EXPECT_EQ(scanner.Detect(*watcher->transform(), false), player);

    input->Press(KeyCode::W);
    // The two flags that start true are combined over the frames, so one bad frame turns them
    // false for good. sawRespawning has to be asserted as well, since they would also stay true if
    // no respawn happened.
    bool sawRespawning = false, hiddenWhileRespawning = true, downWhileRespawning = true;
    auto* animator = player->GetInChildren<Platform::HorseGaitAnimator>();
    ASSERT_NE(animator, nullptr);
    // W stays held, so the horse rides into the pit by itself. The loop ends on the first frame
    // after the respawn, before the held key can carry the horse away from the spawn point.
    for (int i = 0; i < 8 * 60 && !(sawRespawning && !player->respawning); ++i) {
        world->Frame(k_Frame);
        if (player->respawning) {
            downWhileRespawning = downWhileRespawning && animator->isDown();
            sawRespawning = true;
            hiddenWhileRespawning =
                hiddenWhileRespawning && scanner.Detect(*watcher->transform(), false) == nullptr;
        }
    }
    ASSERT_TRUE(sawRespawning);
    EXPECT_TRUE(hiddenWhileRespawning);
    EXPECT_TRUE(downWhileRespawning) << "the horse lies on its side meanwhile";
    EXPECT_FALSE(animator->isDown());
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
    // The keys are still pressed: the horse must stop because its input is withheld, and ride on
    // after GainControl without a new key press.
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

TEST_F(PaddockTest, UpgradedSpeedAndStaminaRaiseTopSpeedAndGallopTime) {
    // The baseline has to be measured before the levels are stored and the scene is loaded again,
    // as the checks at the end are ratios to it.
    const float baseSpeed = MeasureTopSpeed();
    const float baseGallop = MeasureGallopSeconds();
    EXPECT_NEAR(baseSpeed, horse->settings().gallopSpeed, 0.1f);
    // Pool divided by drain per second gives seconds: 100 points at 10 a second would last 10 s.
    EXPECT_NEAR(baseGallop, horse->settings().maxStamina / horse->settings().gallopStaminaDrain, 0.5f);

    // The roster's levels of the chosen horse.
    Platform::Prefs::SetInt("SelectedPlayer", 2);
    // The digit at the end of the key has to match SelectedPlayer for the level to count.
    Platform::Prefs::SetInt("Speed2", 5);
    Platform::Prefs::SetInt("Stamina2", 5);
    Platform::Prefs::SetInt("Speed0", 11);  // another horse's levels change nothing
    Reload();
    EXPECT_EQ(horse->abilities().speed, 5);
    const float upgradedSpeed = MeasureTopSpeed();
    const float upgradedGallop = MeasureGallopSeconds();
    // Levels add up linearly on the base value. At 0.02 a level, five levels would give a ratio of
    // 1.10.
    EXPECT_NEAR(upgradedSpeed / baseSpeed, 1.0f + 5 * horse->settings().speedPerLevel, 0.01f);
    EXPECT_NEAR(upgradedGallop / baseGallop, 1.0f + 5 * horse->settings().staminaPerLevel, 0.05f);
}

TEST_F(PaddockTest, StrengthRaisesTheJumpAndThePush) {
    struct Result {
        float jump = 0.0f;
        float push = 0.0f;
    };
    // Sets the strength straight on the horse, without preferences or a reload, so both
    // measurements share one scene. It returns the peak height of a standing jump and the distance
    // a crate is shoved.
    auto measure = [&](int strength) {
        Platform::HorseAbilities a;
        a.strength = strength;
        horse->ApplyAbilities(a);
        Result r;
        // A standing jump.
        input->ReleaseAllKeys();
        Place({0, 0, -50}, 0);
        input->Tap(KeyCode::Space);
        for (int i = 0; i < 120; ++i) {
            world->Frame(k_Frame);
            r.jump = std::max(r.jump, Position().y);
        }
        // A loose crate met at a canter.
        Platform::SceneObject* crate = Make("Crate");
        // Starts 12 m ahead of the horse, and at 1 m, which is more than half the crate's height,
        // so that it does not begin inside the ground.
        crate->transform()->SetPosition({0, 1.0f, -38});
        crate->Add<Platform::BoxCollider>()->SetSize({1.2f, 1.2f, 1.2f});
        crate->Add<Platform::RigidBody>()->SetMass(80.0f);
        Place({0, 0, -50}, 0);
        input->Press(KeyCode::W);
        Ride(2.2f);
        input->ReleaseAllKeys();
        // The keys are released first, so the crate and the horse can slow down before the
        // distance is read.
        Ride(2.0f);
        // The crate started at z = -38, so adding 38 turns its position into the distance moved.
        r.push = crate->transform()->position().z + 38.0f;
        // Removed before returning, or the second measurement would meet the crate of the first.
        Platform::DestroyImmediate(crate);
        return r;
    };
    const Result weak = measure(0);
    const Result strong = measure(11);
    // At 0.01 a level, eleven levels would give a take-off factor of 1.11 and a height ratio of
    // about 1.23.
    const float takeOff = 1.0f + 11 * horse->settings().strengthJumpPerLevel;
    EXPECT_NEAR(strong.jump / weak.jump, takeOff * takeOff, 0.1f)
        << "height grows with the take-off speed squared";
    EXPECT_GT(weak.push, 0.5f) << "the horse shoves a crate in its way";
    EXPECT_GT(strong.push, weak.push * 1.3f);
}

TEST_F(PaddockTest, TheRiderStrikesAPostWithTheAttackUpgradeInTheBlow) {
    struct Case {
        int attackLevel;
        int hitPointsLeft;
    };
    // A post begins with 3 hit points, as the untouched Post 2 shows below. Level 0 takes 1 and
    // leaves 2; level 2 takes 3 and leaves 0.
    for (const Case c : {Case{0, 2}, Case{2, 0}}) {
        Platform::Prefs::SetInt("Attack0", c.attackLevel);
        // Makes the stored level count and also brings back fresh posts, so the blow of the first
        // case does not weaken the second.
        Reload();
        auto* post = world->Find("Posts/Post 1")->Get<Fieldkit::Damageable>();
        ASSERT_NE(post, nullptr);
        Place({0, 0, 8.2f}, 0);
        input->Tap(KeyCode::LeftControl);
        Ride(0.15f);
        // Mid-swing the arm is where the rider's strike clip has it (the clip stretched over the swing).
        const Platform::Transform* arm = player->weaponArm.Get();
        ASSERT_NE(arm, nullptr);
        const auto* riderModel = player->rider->sceneObject()->Get<Platform::RiderModel>();
        ASSERT_NE(riderModel, nullptr);
        const Platform::AnimationClip* strike = riderModel->Clip("strike");
        ASSERT_NE(strike, nullptr);
        // Several tracks can share a path, one for each thing they animate, so the search matches
        // the target as well.
        const auto& armTrack = *std::find_if(strike->tracks.begin(), strike->tracks.end(), [](const auto& t) {
            return t.path == "Torso/Arm R" && t.target == Platform::TrackTarget::Rotation;
        });
        // Scales swing time to clip time. With a swing of 0.5 s and a clip of 1 s, 0.15 s into the
        // swing would be 0.3 s into the clip.
        const Platform::Quaternion expected =
            armTrack.SampleRotation(strike->length * 0.15f / player->attackDuration);
        EXPECT_LT(Platform::Math::Angle(arm->localRotation(), expected), 4.0f);
        EXPECT_GT(Platform::Math::Angle(arm->localRotation(), Platform::Math::Identity()), 40.0f) << "raised";
        // Brings the time since the tap to a full second, by which the arm must be back and the
        // blow counted.
        Ride(0.85f);
        EXPECT_LT(Platform::Math::Angle(arm->localRotation(), Platform::Math::Identity()), 1.0f)
            << "back down";
        EXPECT_EQ(post->currentHitPoints, c.hitPointsLeft) << "attack level " << c.attackLevel;
        EXPECT_EQ(world->Find("Posts/Post 2")->Get<Fieldkit::Damageable>()->currentHitPoints, 3)
            << "out of reach";
        EXPECT_EQ(player->Get<Fieldkit::Damageable>()->currentHitPoints, 5) << "never its own rider";
    }
}

TEST_F(PaddockTest, AHitHurtsForAMomentAndTheLastHitPointIsADeath) {
    auto* hp = player->Get<Fieldkit::Damageable>();
    auto* playerInput = Fieldkit::PlayerInput::Instance();
    Place({0, 0, -50}, 0);
    hp->TakeDamage(1);
    Ride(0.1f);
    EXPECT_TRUE(player->isHurt());
    EXPECT_TRUE(playerInput->playerControllerInputBlocked);
    Ride(0.5f);
    // 0.6 s after the hit the hurt state and the input block have to be over together.
    EXPECT_FALSE(player->isHurt());
    EXPECT_FALSE(playerInput->playerControllerInputBlocked);
    EXPECT_FALSE(player->respawning);

    // More than the hit points that are left, so this hit kills where the first one hurt.
    hp->TakeDamage(10);
    Ride(0.1f);
    EXPECT_TRUE(player->respawning);
    EXPECT_TRUE(playerInput->playerControllerInputBlocked);
    Ride(player->respawnDelay);
    EXPECT_FALSE(player->respawning);
    EXPECT_EQ(hp->currentHitPoints, hp->maxHitPoints);
    EXPECT_LT(Position().z, 6.0f) << "back at the start gate";
    EXPECT_GT(Position().z, -1.0f);

    // The horse's health is a separate pool from the rider's hit points. Emptying either one leads
    // to the same respawn, so the count of deaths ends at 2.
    horse->TakeDamage(horse->maxHealth());
    Ride(0.1f);
    EXPECT_TRUE(player->respawning) << "a horse without health goes down too";
    Ride(player->respawnDelay);
    EXPECT_FLOAT_EQ(horse->health(), horse->maxHealth());
    EXPECT_EQ(player->deaths(), 2);
}

TEST_F(PaddockTest, TheScriptedRiderRidesALap) {
    auto rider = Platform::AutoplayRegistry::Create(*world, "Paddock");
    ASSERT_NE(rider, nullptr);
    // A scene name without a scripted rider gives null rather than some default rider.
    EXPECT_EQ(Platform::AutoplayRegistry::Create(*world, "Proving Ground"), nullptr);
    int jumps = 0, strikes = 0;
    float highest = 0.0f;
    horse->jumped.Subscribe([&] { ++jumps; });
    for (auto* post : world->Find("Posts")->GetAllInChildren<Fieldkit::Damageable>())
        post->onTakeDamage.AddListener([&](Fieldkit::Damageable*) { ++strikes; });
    // BeforeFrame sets the input that the following Frame consumes, so this order must be kept.
    // The limit is two minutes of riding.
    for (int i = 0; i < 120 * 60 && !rider->finished(); ++i) {
        rider->BeforeFrame(*world, *input);
        world->Frame(k_Frame);
        highest = std::max(highest, Position().y);
    }
    ASSERT_TRUE(rider->finished()) << rider->Result();
    EXPECT_EQ(player->deaths(), 0);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(strikes, 3) << "one blow at each post";
    EXPECT_GT(highest, 2.4f) << "up on the plateau";
    EXPECT_NE(rider->Result().find("swam the pond"), std::string::npos) << rider->Result();
    EXPECT_LT(Platform::Math::Distance(Position(), Vector3(0, 0, 6)), 3.5f) << "ends at the gate";
}

Fieldkit::RidingCamera* Camera(Platform::World& world) {
    // A missing object gives null, so callers assert on the result. The pointer belongs to the
    // loaded scene and has to be fetched again after a reload.
    Platform::SceneObject* o = world.Find("Camera");
    return o ? o->Get<Fieldkit::RidingCamera>() : nullptr;
}

TEST_F(PaddockTest, TheCameraFollowsFurtherBackAtSpeed) {
    auto* camera = Camera(*world);
    ASSERT_NE(camera, nullptr);
    Place({0, 0, -55}, 0);
    Ride(1.0f);
    const float standing = camera->distance();
    EXPECT_NEAR(standing, camera->nearDistance, 0.1f);
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    Ride(5.0f);
    EXPECT_NEAR(camera->distance(), camera->farDistance, 0.3f);
    const Vector3 toCamera = camera->transform()->position() - Position();
    // The horse gallops along +z, so a camera behind it has a smaller z, and the difference is
    // negative.
    EXPECT_LT(toCamera.z, -camera->nearDistance) << "behind the galloping horse";
    EXPECT_FALSE(camera->isBlocked());
}

TEST_F(PaddockTest, TheMouseOrbitsTheCameraAtTheStoredLookSensitivity) {
    struct Case {
        float stored;  // 0: none stored
        float degreesPerPixel;
    };
    // The case without a stored value has to come first, since a stored preference stays for the
    // cases after it. 40 pixels then turn the view by 60 degrees, and by 30 with the value 20.
    for (const Case c : {Case{0.0f, 1.5f}, Case{20.0f, 0.75f}}) {
        if (c.stored > 0.0f) Platform::Prefs::SetFloat("LookSensitivity", c.stored);
        Reload();
        auto* camera = Camera(*world);
        ASSERT_NE(camera, nullptr);
        // Gives the pointer a known position, and the frames after it use up this first move. The
        // next one is then a clean 40 pixels.
        input->MoveMouse({400, 300});
        Ride(0.2f);
        const float before = camera->yaw();
        input->MoveMouse({440, 300});  // 40 pixels right
        world->Frame(k_Frame);
        // Checked after a single frame with a tight tolerance, so the whole turn has to arrive at
        // once and not be eased in.
        EXPECT_NEAR(Platform::Math::DeltaAngle(before, camera->yaw()), 40.0f * c.degreesPerPixel, 0.01f)
            << "sensitivity " << c.stored;
        Ride(3.0f);
        EXPECT_NEAR(Platform::Math::DeltaAngle(before, camera->yaw()), 40.0f * c.degreesPerPixel, 0.01f)
            << "a standing horse leaves the view where the player put it";
    }
}

TEST_F(PaddockTest, TheCameraShakesOnAHardLandingOnly) {
    auto* camera = Camera(*world);
    ASSERT_NE(camera, nullptr);
    float fall = 0.0f, shakeAfterFall = 0.0f, shakeBefore = 0.0f;
    horse->landed.Subscribe([&](float f) { fall = std::max(fall, f); });
    // Off the end of the plateau, 2.5 m down.
    Place({-15, 2.5f, 40}, 0);
    Ride(0.5f);
    shakeBefore = camera->shake();
    // Forgets the drop from settling on the plateau; otherwise the loop could end on the wrong
    // landing.
    fall = 0.0f;
    input->Press(KeyCode::W);
    for (int i = 0; i < 4 * 60 && fall < 2.0f; ++i)
        world->Frame(k_Frame);
    // One more frame, so that the camera has had an update after the landing was reported.
    world->Frame(k_Frame);
    shakeAfterFall = camera->shake();
    EXPECT_EQ(shakeBefore, 0.0f) << "a short settling drop is no impact";
    EXPECT_GT(fall, camera->shakeFallHeight);
    EXPECT_GT(shakeAfterFall, 0.0f);
    Ride(camera->shakeDuration + 0.1f);
    EXPECT_EQ(camera->shake(), 0.0f) << "and it dies away";
}

TEST_F(PaddockTest, TheCameraPullsInFrontOfAWall) {
    auto* camera = Camera(*world);
    ASSERT_NE(camera, nullptr);
    Place({15, 0, 34.5f}, 0);  // with the block of the steep bank close behind
    camera->SnapToTarget();
    Ride(1.0f);
    EXPECT_TRUE(camera->isBlocked());
    // The horse stands at z = 34.5, so the camera has to be less than 1.5 m behind it to pass.
    EXPECT_GT(camera->transform()->position().z, 33.0f) << "on this side of the block";
    EXPECT_LT(camera->distance(), camera->nearDistance + 0.01f);
}

}  // namespace

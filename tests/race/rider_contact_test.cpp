/*
 * Drives a ride frame by frame and checks what one pickup and one crash do to the counter, camera,
 * particles, sounds and end screen. SetUp places a trigger coin at z 2.5 and a crate at z 6 ahead
 * of a rider at 0, then calls Play(), so a test body starts with the race already on. The tests
 * hold the rider in a Ref, which turns false once the rider is removed, and step the world until
 * then.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_system.h"
#include "race/race_camera.h"
#include "race/race_coin_counter.h"
#include "race/race_end_screen.h"
#include "race/race_sound_manager.h"
#include "race_fixture.h"
#include "sfx/tone_synth.h"

namespace {

using Testing::RaceTest;

// A rider running into a coin and then a crate along the middle of the road.
class RiderContactTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        MakeGame();
        Make("Score")->Add<Runway::ScoreManager>();
        MakeRoad(0);
        coins = Make("Coins")->Add<Runway::RaceCoinCounter>();
        camera = Make("Camera")->Add<Runway::RaceCamera>();
        Platform::SceneObject* burst = Make("Burst");
        burst->tag = "ParticleSystem";
        particles = burst->Add<Platform::ParticleSystem>();
        particles->main.playOnAwake = false;
        MakeRider(0.0f);
        rider->particle = particles;
        // Set before Play(): the first test expects the burst to have this colour before it steps
        // a frame of its own.
        rider->color = Platform::Color(1.0f, 0.5f, 0.0f);
        Platform::SceneObject* gold = Make("Gold");
        gold->tag = "Gold";
        gold->transform()->SetPosition({0.0f, -1.2f, 2.5f});
        gold->Add<Platform::SphereCollider>()->SetTrigger(true);
        coin = gold;
        crate = Make("Crate");
        crate->tag = "Enemy";
        crate->transform()->SetPosition({0.0f, -1.2f, 6.0f});
        crate->Add<Platform::BoxCollider>();
        PlayerDiedToken = Runway::PlayerController::PlayerDied.Subscribe([this] { ++deaths; });
        Play();
    }
    void TearDown() override {
        // The event belongs to the class and the handler captures this fixture, so a subscription
        // left behind would count into a destroyed object at the next crash.
        Runway::PlayerController::PlayerDied.Unsubscribe(PlayerDiedToken);
        RaceTest::TearDown();
    }
    Runway::RaceCoinCounter* coins = nullptr;
    Runway::RaceCamera* camera = nullptr;
    Platform::ParticleSystem* particles = nullptr;
    Platform::Ref<Platform::SceneObject> coin, crate;
    Platform::EventToken PlayerDiedToken;
    int deaths = 0;
};

TEST_F(RiderContactTest, ACoinIsTakenAndAnObstacleEndsTheRideOnce) {
    Platform::Ref<Runway::PlayerController> alive(rider);
    EXPECT_EQ(particles->main.startColor.g, 0.5f) << "the crash burst takes the rider's colour";
    bool shook = false;
    // At 0.02 s a frame this allows 4 s of riding, and it stops early when the crash removes the
    // rider.
    for (int i = 0; i < 200 && alive; ++i) {
        world->Frame(0.02f);
        // Latched each frame, since the shaking may have ended by the time the loop does.
        shook = shook || camera->isShaking();
    }
    EXPECT_FALSE(coin) << "the coin is gone";
    EXPECT_EQ(coins->coins(), 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(alive) << "the rider is removed after the crash";
    EXPECT_TRUE(shook);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(game->gameState(), Runway::GameState::Playing) << "the crash alone does not end the game";
}

// A short synthesised effect on its own source.
Tonekit::ToneSynth* MakeSound(Platform::SceneObject* o, const char* name) {
    auto* source = o->Add<Platform::AudioSource>();
    source->playOnCreate = false;
    auto* synth = o->Add<Tonekit::ToneSynth>();
    synth->fxName = name;
    synth->duration = 0.3f;
    // With both play flags off, a source found playing later was started by the sound manager and
    // not by its own creation.
    synth->playOnStart = false;
    synth->layers.resize(1);
    synth->Init();
    return synth;
}

TEST_F(RiderContactTest, GallopingWhileRidingThenACoinAndACrashSound) {
    Tonekit::ToneSynth::ClearClips();
    Platform::SceneObject* o = Make("Sounds");
    auto* sounds = o->Add<Runway::RaceSoundManager>();
    sounds->coinSound = MakeSound(Make("Coin Sound", o), "test_coin");
    sounds->crashSound = MakeSound(Make("Crash Sound", o), "test_crash");
    sounds->gallopSound = MakeSound(Make("Gallop Sound", o), "test_gallop");
    auto* gallop = sounds->gallopSound->audio.Get();
    auto* crash = sounds->crashSound->audio.Get();
    // The race was already on when the sounds came: they follow the next start.
    game->GameOver();
    game->StartGame();
    world->Frame(0.02f);
    EXPECT_TRUE(gallop->isPlaying());
    EXPECT_TRUE(gallop->loop);
    Platform::Ref<Runway::PlayerController> alive(rider);
    float quietest = 1.0f;
    while (alive) {
        world->Frame(0.02f);
        // The softening passes, so the lowest volume of the ride is kept; a reading after the
        // crash could already be back at 1.
        quietest = std::min(quietest, sounds->coinVolume());
    }
    EXPECT_EQ(sounds->coinSoundsPlayed(), 1);
    EXPECT_LT(quietest, 1.0f) << "a pickup softens the next one for a moment";
    EXPECT_FALSE(gallop->isPlaying()) << "the crash cuts the hoof beats";
    EXPECT_TRUE(crash->isPlaying());
    Tonekit::ToneSynth::ClearClips();
}

TEST_F(RiderContactTest, TheEndScreenEndsTheGameAMomentAfterTheCrash) {
    Platform::SceneObject* panel = Make("End Panel");
    auto* end = Make("End")->Add<Runway::RaceEndScreen>();
    end->panel = panel;
    // Half a second is 25 frames of 0.02 s. The screen must still be hidden when the rider goes,
    // and the 30 frames stepped after that, 0.6 s, carry it past the delay.
    end->endDelay = 0.5f;
    Platform::Ref<Runway::PlayerController> alive(rider);
    while (alive)
        world->Frame(0.02f);
    EXPECT_FALSE(end->isShown());
    for (int i = 0; i < 30; ++i)
        world->Frame(0.02f);
    EXPECT_EQ(game->gameState(), Runway::GameState::GameOver);
    EXPECT_EQ(Runway::GameManager::GameCount(), 1);
    EXPECT_TRUE(end->isShown());
}

}  // namespace

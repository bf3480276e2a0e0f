#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_system.h"
#include "race/race_camera.h"
#include "race/race_coin_counter.h"
#include "race/race_end_screen.h"
#include "race_fixture.h"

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
    for (int i = 0; i < 200 && alive; ++i) {
        world->Frame(0.02f);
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

TEST_F(RiderContactTest, TheEndScreenEndsTheGameAMomentAfterTheCrash) {
    Platform::SceneObject* panel = Make("End Panel");
    auto* end = Make("End")->Add<Runway::RaceEndScreen>();
    end->panel = panel;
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

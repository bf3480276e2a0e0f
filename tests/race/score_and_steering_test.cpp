/*
 * Checks how points are earned and stored, when the game's state events are raised, how pointer
 * and keys steer the rider, and when the thing counter reports an empty set. During a race the
 * best score lives in the score manager, and it reaches Prefs only when the game ends. The game
 * manager's event and count belong to the class and not to an object. Things are set up while
 * switched off, so that they find their set when they are switched on.
 */
#include <gtest/gtest.h>

#include "core/thing_runtime_set.h"
#include "level/thing.h"
#include "platform/input/scripted_input.h"
#include "platform/storage/prefs.h"
#include "race/race_input_manager.h"
#include "race/thing_monitor_for_race.h"
#include "race_fixture.h"

namespace {

using Platform::Prefs;
using Runway::GameState;
using Testing::RaceTest;

TEST_F(RaceTest, DistanceScoringKeepsTheBestAcrossRacesAndStartsEachRaceAtZero) {
    // Stored before the score manager is made, so that 12 is the best it starts from.
    Prefs::SetInt(Runway::ScoreManager::HIGHSCORE, 12);
    MakeGame();
    auto* score = Make("Score")->Add<Runway::ScoreManager>();
    MakeRoad(0);
    MakeRider(0.0f);
    std::vector<int> highs;
    Runway::ScoreManager::HighscoreUpdated.Subscribe([&](int n) { highs.push_back(n); }, score);
    Play();
    world->Frame(0.2f);  // isRun comes 0.1 s after the rider's first frame
    for (int i = 0; i < 300; ++i)
        world->Frame(0.02f);  // 6 s at 3 units a second and more
    const int first = score->Score();
    // Six seconds at 3 units a second is already 18, enough to pass the stored 12 even without
    // speeding up.
    EXPECT_GT(first, 12);
    EXPECT_EQ(score->HighScore(), first);
    EXPECT_TRUE(score->HasNewHighScore());
    // Reaching 12 raises nothing; the first report is the first point above the old best.
    EXPECT_EQ(highs.front(), 13);
    EXPECT_EQ(Prefs::GetInt(Runway::ScoreManager::HIGHSCORE), 12) << "written when the race ends";
    game->GameOver();
    EXPECT_EQ(Prefs::GetInt(Runway::ScoreManager::HIGHSCORE), first);
    EXPECT_EQ(Prefs::GetInt(Runway::ScoreManager::CURRENTSCORE), first);

    game->StartGame();
    world->Frame(0.02f);
    EXPECT_EQ(score->Score(), 0) << "a new race starts from nothing";
    score->AddScore(5);
    EXPECT_FALSE(score->HasNewHighScore()) << "short of the best";
    EXPECT_EQ(score->HighScore(), first);
}

TEST_F(RaceTest, ASecondScoreManagerGivesWay) {
    auto* first = Make("Score")->Add<Runway::ScoreManager>();
    Platform::SceneObject* later = Make("Score 2");
    later->Add<Runway::ScoreManager>();
    // No frame has run, so the second manager is already gone when Add returns.
    EXPECT_TRUE(later->isDestroyed());
    EXPECT_EQ(Runway::ScoreManager::Instance(), first);
}

TEST_F(RaceTest, AClearedThingScoresAPoint) {
    auto* score = Make("Score")->Add<Runway::ScoreManager>();
    auto set = std::make_unique<Rampart::ThingRuntimeSet>();
    Platform::SceneObject* thing = Make("Hay");
    thing->SetActive(false);
    thing->Add<Rampart::Thing>()->RuntimeSet = set.get();
    thing->SetActive(true);
    world->Frame(0.02f);
    // Switching the thing off is what counts as clearing it. No game or rider is needed for the
    // point.
    thing->SetActive(false);
    EXPECT_EQ(score->Score(), 1);
}

TEST_F(RaceTest, ObstacleModesScoreAndSpeedUpOnPassing) {
    MakeGame();
    game->_scoreMode = Runway::ScoreMode::Obstacle;
    game->_accelMode = Runway::AccelerationMode::Obstacle;
    game->accelIndex = 4.0f;
    auto* score = Make("Score")->Add<Runway::ScoreManager>();
    MakeRoad(0);
    MakeRider(0.0f);
    Play();
    Platform::SceneObject* wall = Make("Wall");
    wall->tag = "Enemy";
    auto* near = wall->Add<Platform::BoxCollider>();
    // The trigger is called by hand, and the same wall scores on both calls: passes are counted,
    // not distinct obstacles. The speed goes from 3 to 7, and then to 10 where the sum would be
    // 11.
    for (int i = 0; i < 2; ++i)
        rider->OnTriggerEnter(*near);
    EXPECT_EQ(score->Score(), 2);
    EXPECT_FLOAT_EQ(rider->speed, 10.0f) << "3 + 4 + 4, held at the top speed";
}

TEST_F(RaceTest, SettingTheSameStateRaisesNothing) {
    MakeGame();
    int raised = 0;
    auto token = Runway::GameManager::GameStateChanged.Subscribe([&](GameState, GameState) { ++raised; });
    // The game begins in Prepare, so this is no change.
    game->SetGameState(GameState::Prepare);
    EXPECT_EQ(raised, 0);
    game->SetGameState(GameState::GameOver);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Runway::GameManager::GameCount(), 0) << "only GameOver() counts games";
    // The state is GameOver already, yet the call still counts a game: the counting does not
    // depend on a change of state.
    game->GameOver();
    EXPECT_EQ(Runway::GameManager::GameCount(), 1);
    // The handler refers to a local variable, so it must be gone before the test returns.
    Runway::GameManager::GameStateChanged.Unsubscribe(token);
}

TEST_F(RaceTest, PointerMovementSteersAndTheRiderStaysInsideTheTunnel) {
    auto& input = Platform::ScriptedInput::Install(*world);
    MakeGame();
    MakeRoad(0);
    auto* steering = Make("Input")->Add<Runway::InputManager>();
    steering->sensitivityX = 20.0f;
    MakeRider(0.0f);
    Play();
    // Long enough for the 0.1 s the rider waits before it runs.
    world->Frame(0.2f);
    input.MoveMouse({600, 300});
    input.PressMouse();
    // One frame with the pointer held still gives the steering a position to measure the first
    // movement from.
    world->Frame(0.02f);
    // The steering is the movement since the last frame divided by the sensitivity of 20 and held
    // within -1 and 1: 10 gives 0.5, -60 would give -3 and becomes -1, 200 would give 10 and
    // becomes 1.
    struct Case {
        float dx;
        float touch;
    } cases[] = {{10, 0.5f}, {0, 0.0f}, {-60, -1.0f}, {200, 1.0f}};
    float x = 600;
    for (const Case& c : cases) {
        x += c.dx;
        input.MoveMouse({x, 300});
        world->Frame(0.02f);
        EXPECT_FLOAT_EQ(steering->touchX, c.touch) << "moved " << c.dx;
    }
    // Moving 40 a frame keeps the steering at its full value for 4 s, long enough to press the
    // rider against the side.
    for (int i = 0; i < 200; ++i) {
        x += 40;
        input.MoveMouse({x, 300});
        world->Frame(0.02f);
    }
    EXPECT_FLOAT_EQ(rider->transform()->position().x, 2.0f - 0.4f) << "half the rider's width from the side";
    EXPECT_FLOAT_EQ(rider->transform()->position().y, -1.2f) << "within the full height from the floor";
    input.ReleaseMouse();
    world->Frame(0.02f);
    EXPECT_EQ(steering->touchX, 0.0f);
    input.Press(Platform::KeyCode::LeftArrow);
    world->Frame(0.02f);
    EXPECT_EQ(steering->touchX, -1.0f) << "the keys steer while the pointer is up";
}

TEST_F(RaceTest, TheCounterRaisesAllDeadWhenItsThingsAreGone) {
    auto set = std::make_unique<Rampart::ThingRuntimeSet>();
    Platform::SceneObject* thing = Make("Checkpoint");
    thing->SetActive(false);
    thing->Add<Rampart::Thing>()->RuntimeSet = set.get();
    thing->SetActive(true);
    auto* monitor = Make("Counter")->Add<Runway::ThingMonitorForRace>();
    monitor->Set = set.get();
    int dead = 0;
    monitor->AllDead.AddListener([&] { ++dead; });
    world->Frame(0.02f);
    EXPECT_EQ(dead, 0);
    thing->SetActive(false);
    world->Frame(0.02f);
    // A second frame with the set still empty shows that the event marks the fall to zero and is
    // not repeated while the count stays there.
    world->Frame(0.02f);
    EXPECT_EQ(dead, 1) << "once, when the count reaches zero";
    monitor->gameOver = true;
    // Bringing the thing back and clearing it again makes a fresh fall to zero, which would raise
    // the event if the flag were not set.
    thing->SetActive(true);
    world->Frame(0.02f);
    thing->SetActive(false);
    world->Frame(0.02f);
    EXPECT_EQ(dead, 1) << "not after the game is over";

    auto* empty = Make("Empty Counter")->Add<Runway::ThingMonitorForRace>();
    auto none = std::make_unique<Rampart::ThingRuntimeSet>();
    empty->Set = none.get();
    int emptyDead = 0;
    empty->AllDead.AddListener([&] { ++emptyDead; });
    world->Frame(0.02f);
    world->Frame(0.02f);
    EXPECT_EQ(emptyDead, 1) << "an empty set on the first frame";
}

}  // namespace

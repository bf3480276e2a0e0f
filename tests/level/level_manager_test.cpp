/*
 * Drives LevelManager and LevelManagerNew in a test world and checks their state changes, enemy
 * and home base counts, money and single-instance slot. MakeLevel builds a level object, lets a
 * callback set its fields and hooks up Record, so that the fixture's lines hold the events in the
 * order they were raised, from creation on. Tests usually clear those lines, make a few calls and
 * compare the whole sequence, which checks order as well as content. Where time matters, Frames
 * advances the world by a given number of steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/player_home_base.h"
#include "level/level_manager.h"
#include "level/level_manager_new.h"
#include "level/race_game_link.h"
#include "level/timed_level_intro.h"
#include "level/wave_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/services/analytics_service.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::Log;

namespace {

using Lines = std::vector<std::string>;

// Lets a test drive the transitions that waves and scenes normally cause.
class DrivenLevelManager : public LevelManager {
public:
    using LevelManager::ChangeLevelState;
    using LevelManager::OnSpawningCompleted;
};

// A template because the two managers use different state enums, LevelState and MyLevelState; the
// generic lambda lets ToString pick the overload. A change is written as from>to, for example
// Intro>Building. The list is captured by reference and so must outlive every event the manager
// raises.
template <class Manager>
void Record(Manager& m, Lines& out) {
    m.levelStateChanged.Subscribe(
        [&out](auto from, auto to) { out.push_back(std::string(ToString(from)) + ">" + ToString(to)); });
    m.levelCompleted.Subscribe([&out] { out.push_back("completed"); });
    m.levelFailed.Subscribe([&out] { out.push_back("failed"); });
    m.numberOfEnemiesChanged.Subscribe([&out](int n) { out.push_back("enemies " + std::to_string(n)); });
    m.homeBaseDestroyed.Subscribe([&out] { out.push_back("base destroyed"); });
}

class LevelManagerTest : public Testing::WorldTest {
protected:
    // A level object with a manager (and a wave manager unless told otherwise) whose fields the
    // callback sets before the hooks run; the events are recorded from before creation.
    template <class Manager = DrivenLevelManager, class Configure>
    Manager* MakeLevel(Configure configure, bool withWaves = true) {
        // The scope holds the hooks back until it closes on return, which is what gives the
        // callback and Record their chance to act first. It also means the hooks have run by the
        // time the caller gets the manager, so the opening transition is already in the lines.
        Platform::World::ConstructionScope scope(*world);
        Platform::SceneObject* level = Make("level");
        auto* m = level->Add<Manager>();
        if (withWaves) level->Add<WaveManager>();
        configure(*m);
        Record(*m, lines);
        return m;
    }
    // For MakeLevel(false) the template above would match too, with bool as the callback type.
    // Overload resolution prefers a non-template on an equal match, so the call lands here.
    DrivenLevelManager* MakeLevel(bool withWaves = true) {
        return MakeLevel([](LevelManager&) {}, withWaves);
    }
    // The maximum has to be set before Init, so that the base starts with the health given. Bases
    // are made before the level, whose homeBases field is filled in the callback.
    PlayerHomeBase* HomeBase(const char* name, float health) {
        auto* b = Make(name)->Add<PlayerHomeBase>();
        b->configuration.SetMaxHealth(health);
        b->configuration.Init();
        return b;
    }

    Lines lines;
};

TEST_F(LevelManagerTest, WithoutAnIntroTheLevelOpensForBuildingAndHoldsItsMoney) {
    DrivenLevelManager* m = MakeLevel([](LevelManager& l) { l.startingCurrency = 250; });
    // The transition happened inside MakeLevel: with no intro to wait for, the manager leaves
    // Intro while its hooks run.
    EXPECT_EQ(lines, (Lines{"Intro>Building"}));
    EXPECT_EQ(m->levelState(), LevelState::Building);
    ASSERT_NE(m->currency(), nullptr);
    EXPECT_EQ(m->currency()->currentCurrency, 250);
    EXPECT_EQ(LevelManager::instance(), m);
    EXPECT_FALSE(m->isGameOver());
}

TEST_F(LevelManagerTest, ATimedIntroOpensBuildingOnceAfterItsGameTime) {
    Platform::SceneObject* introObject = Make("intro");
    TimedLevelIntro* intro;
    {
        // The scope keeps the intro's hooks from running before its time has been set.
        Platform::World::ConstructionScope scope(*world);
        intro = introObject->Add<TimedLevelIntro>();
        intro->time = 5.0f;
    }
    int completions = 0;
    intro->introCompleted.Subscribe([&] { ++completions; });
    DrivenLevelManager* m = MakeLevel([&](LevelManager& l) { l.intro = intro; });
    EXPECT_EQ(m->levelState(), LevelState::Intro);
    // The intro takes 5 s of game time: 100 frames of 0.04 s make 4 s, and the next 100 add
    // nothing at scale 0. Then 24 frames reach 4.96 s and two more 5.04 s. Stepping past 5 rather
    // than exactly onto it keeps the test free of rounding errors.
    Frames(100, 0.04f);  // 4 s
    Platform::Time::SetTimeScale(0.0f);
    Frames(100, 0.04f);
    EXPECT_EQ(completions, 0) << "no game time passes at time scale 0";
    Platform::Time::SetTimeScale(1.0f);
    Frames(24, 0.04f);
    EXPECT_EQ(completions, 0);
    Frames(2, 0.04f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lines, (Lines{"Intro>Building"}));
    // Eight more seconds show that the intro does not complete a second time.
    Frames(200, 0.04f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(intro->isRunning());
}

TEST_F(LevelManagerTest, SpawningNothingWinsAtOnceInsideTheSameCall) {
    DrivenLevelManager* m = MakeLevel();
    // Drops the Intro>Building recorded during creation, so that the comparison covers the one
    // call that follows.
    lines.clear();
    m->BuildingCompleted();
    // No waves: the wave manager completes at once; with no enemy alive that is a win.
    EXPECT_EQ(lines, (Lines{"Building>SpawningEnemies", "SpawningEnemies>AllEnemiesSpawned",
                            "AllEnemiesSpawned>Win", "completed"}));
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Warning,
                              "[LEVEL] No Waves on wave manager. Calling spawningCompleted"));
    lines.clear();
    // The level is already won here, so this asks for the state it is in.
    m->ChangeLevelState(LevelState::Win);
    EXPECT_TRUE(lines.empty()) << "the same state again raises nothing";
    m->ChangeLevelState(LevelState::Building);
    EXPECT_EQ(lines, (Lines{"Win>Building"})) << "no transition is refused";
}

TEST_F(LevelManagerTest, TheWinWaitsForSpawningToCompleteAndForTheLastEnemy) {
    // Without a wave manager BuildingCompleted logs an error but still enters SpawningEnemies, and
    // nothing ends the spawning. The test can then choose the moment itself with
    // OnSpawningCompleted.
    DrivenLevelManager* m = MakeLevel(false);
    m->BuildingCompleted();
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error, "[LEVEL] No wave manager"));
    m->IncrementNumberOfEnemies();
    m->IncrementNumberOfEnemies();
    m->DecrementNumberOfEnemies();
    // The count is back at 0 here, which on its own must not win.
    m->DecrementNumberOfEnemies();
    EXPECT_EQ(m->levelState(), LevelState::SpawningEnemies) << "no win while waves may still spawn";
    // With one enemy alive, the end of spawning leads to AllEnemiesSpawned and stops there; with
    // none it would go straight on to Win, as in the test before.
    m->IncrementNumberOfEnemies();
    m->OnSpawningCompleted();
    EXPECT_EQ(m->levelState(), LevelState::AllEnemiesSpawned);
    lines.clear();
    m->DecrementNumberOfEnemies();
    // Listeners hear the new count before the win that follows from it.
    EXPECT_EQ(lines, (Lines{"enemies 0", "AllEnemiesSpawned>Win", "completed"}));
}

TEST_F(LevelManagerTest, ANegativeCountIsReportedAndRepaired) {
    DrivenLevelManager* m = MakeLevel(false);
    // In this state a count of 0 cannot win, so the events show the repair alone.
    m->ChangeLevelState(LevelState::SpawningEnemies);
    lines.clear();
    m->DecrementNumberOfEnemies();
    // Listeners are given the raw -1; the count is then put back to 0 without a second event.
    EXPECT_EQ(lines, (Lines{"enemies -1"}));
    EXPECT_EQ(m->numberOfEnemies(), 0);
    EXPECT_TRUE(
        Log::Contains(Platform::LogLevel::Error,
                      "[LEVEL] There should never be a negative number of enemies. Something broke!"));
    // Had the count stayed at -1, this would bring it to 0 instead of 1.
    m->IncrementNumberOfEnemies();
    EXPECT_EQ(m->numberOfEnemies(), 1);
}

TEST_F(LevelManagerTest, TheLastHomeBaseLosesTheLevelOnce) {
    PlayerHomeBase* bases[3] = {HomeBase("a", 10), HomeBase("b", 20), HomeBase("c", 30)};
    DrivenLevelManager* m = MakeLevel([&](LevelManager& l) { l.homeBases = {bases[0], bases[1], bases[2]}; });
    EXPECT_EQ(m->numberOfHomeBases(), 3);
    // The sum of 10, 20 and 30. Once the first base is dead and the second has lost 5, the sum is
    // 0 + 15 + 30 = 45.
    EXPECT_EQ(m->GetAllHomeBasesHealth(), 60.0f);
    lines.clear();
    bases[0]->Kill();
    bases[1]->TakeDamage(5, {0, 0, 0}, nullptr);
    EXPECT_EQ(m->GetAllHomeBasesHealth(), 45.0f);
    bases[1]->Kill();
    EXPECT_EQ(lines, (Lines{"base destroyed", "base destroyed"}));
    bases[2]->Kill();
    // The base's own event comes before the loss it causes. The level is still in Building, so a
    // loss does not depend on enemies having spawned.
    EXPECT_EQ(lines,
              (Lines{"base destroyed", "base destroyed", "base destroyed", "Building>Lose", "failed"}));
    EXPECT_EQ(m->numberOfHomeBasesLeft(), 0);
    EXPECT_TRUE(m->isGameOver());
}

TEST_F(LevelManagerTest, ABaseFallingAfterTheWinOnlyCountsDown) {
    PlayerHomeBase* base = HomeBase("a", 10);
    DrivenLevelManager* m = MakeLevel([&](LevelManager& l) { l.homeBases = {base}; });
    m->ChangeLevelState(LevelState::Win);
    lines.clear();
    base->Kill();
    // The count falls to 0, but a level already won is not turned into a lost one.
    EXPECT_EQ(lines, (Lines{"base destroyed"}));
    EXPECT_EQ(m->numberOfHomeBasesLeft(), 0);
    EXPECT_EQ(m->levelState(), LevelState::Win);
}

TEST_F(LevelManagerTest, IncomeFlowsOnceBuildingIsOverOrAlways) {
    for (bool always : {false, true}) {
        SCOPED_TRACE(always ? "always" : "after building");
        // Each round needs its own world, since a second manager beside the first would be treated
        // as a duplicate and removed.
        world.reset();
        WorldTest::SetUp();
        DrivenLevelManager* m = MakeLevel([&](LevelManager& l) {
            l.startingCurrency = 100;
            l.alwaysGainCurrency = always;
            l.currencyGainer.constantCurrencyAddition = 5;
            l.currencyGainer.constantCurrencyGainRate = 2;  // every half second
        });
        // Fifty frames of 0.02 s are one second, which at a rate of 2 gives two additions of 5.
        // From 100 that makes 110 when income always flows, while the other level is still
        // building and gets nothing. The second after Lose adds 10 to both, hence 120 and 110.
        Frames(50, 0.02f);
        EXPECT_EQ(m->currency()->currentCurrency, always ? 110 : 100);
        m->ChangeLevelState(LevelState::Lose);
        Frames(50, 0.02f);
        EXPECT_EQ(m->currency()->currentCurrency, always ? 120 : 110) << "income continues after the end";
    }
}

TEST_F(LevelManagerTest, ANegativeGainRateIsReportedAndTheLevelStillStarts) {
    DrivenLevelManager* m = MakeLevel([](LevelManager& l) {
        l.startingCurrency = 10;
        l.currencyGainer.constantCurrencyAddition = 5;
        l.currencyGainer.constantCurrencyGainRate = -1;
    });
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error, "[LEVEL] The currency gain rate"));
    EXPECT_EQ(m->levelState(), LevelState::Building);
    // Leaving Building would start the income, so two seconds without a gain show that the bad
    // rate switched it off.
    m->ChangeLevelState(LevelState::SpawningEnemies);
    Frames(100, 0.02f);
    EXPECT_EQ(m->currency()->currentCurrency, 10);
}

TEST_F(LevelManagerTest, ADuplicateGoesAndDestructionEmptiesTheSlot) {
    PlayerHomeBase* base = HomeBase("a", 10);
    DrivenLevelManager* first = MakeLevel([&](LevelManager& l) { l.homeBases = {base}; });
    DrivenLevelManager* second = MakeLevel();
    // The frame destroys the object, after which a raw pointer would dangle. The Ref turns null
    // instead and can still be tested.
    Platform::Ref<Platform::SceneObject> secondObject = second->sceneObject();
    Frames(1);
    EXPECT_FALSE(secondObject) << "the duplicate's object is gone after the frame";
    EXPECT_EQ(LevelManager::instance(), first);
    Platform::DestroyImmediate(first->sceneObject());
    EXPECT_FALSE(LevelManager::instanceExists());
    lines.clear();
    // The base outlives the manager that subscribed to it, so its death would reach a destroyed
    // object if the subscription had not been dropped.
    base->Kill();
    EXPECT_TRUE(lines.empty()) << "a destroyed manager no longer listens to the bases";
}

// A race game manager stand-in that counts the calls it receives.
class CountingRace : public Platform::Component, public IRaceGameManager {
public:
    int started = 0, over = 0;
    // Registering for exactly the component's lifetime keeps the link from holding a pointer to a
    // destroyed race, which matters because the link is reached without going through a world.
    void OnCreate() override { RaceGameLink::Register(this); }
    void OnDestroy() override { RaceGameLink::Unregister(this); }
    void StartGame() override { ++started; }
    void GameOver() override { ++over; }
};

class LevelManagerNewTest : public LevelManagerTest {
protected:
    // No wave manager is added: the count of enemies starts at 1 and the tests move the state by
    // direct calls.
    LevelManagerNew* MakeRide() {
        return MakeLevel<LevelManagerNew>([](LevelManagerNew& l) { l.startingCurrency = 7; }, false);
    }
    std::size_t Events(const char* name) {
        std::size_t n = 0;
        for (const auto& e : world->System<Platform::AnalyticsService>().events())
            n += e.name == name;
        return n;
    }
};

TEST_F(LevelManagerNewTest, WinAndLoseReportEveryCallButChangeTheStateOnce) {
    // The race has to exist before the ride's first frame, which is when the manager calls
    // StartGame.
    auto* race = Make("race")->Add<CountingRace>();
    LevelManagerNew* m = MakeRide();
    EXPECT_EQ(m->levelState(), MyLevelState::Intro);
    EXPECT_EQ(m->numberOfEnemies(), 1);
    EXPECT_EQ(m->currency()->currentCurrency, 7);
    // These 25 frames of 0.02 s are the 0.5 s later expected as time_elapsed; the tolerance there
    // absorbs the rounding of the summed steps.
    Frames(25, 0.02f);
    EXPECT_EQ(race->started, 1) << "the race starts on the manager's first frame";

    m->Win();
    // The second call sends another analytics event and calls GameOver again, but neither the
    // state change nor the completed event is repeated.
    m->Win();
    EXPECT_EQ(Events("level_complete"), 2u);
    EXPECT_EQ(race->over, 2);
    EXPECT_EQ(lines, (Lines{"Intro>Win", "completed"}));
    const Platform::AnalyticsEvent* e = world->System<Platform::AnalyticsService>().Last("level_complete");
    ASSERT_NE(e, nullptr);
    const Platform::AnalyticsValue* elapsed = e->Find("time_elapsed");
    ASSERT_NE(elapsed, nullptr);
    EXPECT_NEAR(std::get<float>(*elapsed), 0.5f, 1e-4f);

    // A won level can still be lost, and the third GameOver comes from this call.
    m->Lose();
    EXPECT_EQ(Events("level_fail"), 1u);
    EXPECT_EQ(lines, (Lines{"Intro>Win", "completed", "Win>Lose", "failed"}));
    EXPECT_EQ(race->over, 3);
}

TEST_F(LevelManagerNewTest, OneDecrementWinsAndWithoutARaceNothingIsCalled) {
    LevelManagerNew* m = MakeRide();
    Frames(1);
    // The count starts at 1, so a single decrement brings it to 0 and wins straight from Intro,
    // with no building or spawning before it.
    m->DecrementNumberOfEnemies();
    EXPECT_EQ(lines, (Lines{"enemies 0", "Intro>Win", "completed"}));
    // Both calls set their state whatever the current one is: this one leaves Win for
    // SpawningEnemies, and IntroCompleted then goes back to Building.
    m->BuildingCompleted();
    EXPECT_EQ(m->levelState(), MyLevelState::SpawningEnemies);
    m->IntroCompleted();
    EXPECT_EQ(m->levelState(), MyLevelState::Building);
    // A decrement below 0 is repaired and still wins, whatever the state.
    m->Lose();
    lines.clear();
    // The count is still 0 from the first decrement, so this one passes through -1.
    m->DecrementNumberOfEnemies();
    EXPECT_EQ(lines, (Lines{"enemies -1", "Lose>Win", "completed"}));
    EXPECT_EQ(m->numberOfEnemies(), 0);
    Platform::DestroyImmediate(m->sceneObject());
    EXPECT_FALSE(LevelManagerNew::instanceExists()) << "the slot lapses with the destroyed object";
}

}  // namespace

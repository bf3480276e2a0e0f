/*
 * Plays the shipped level from its intro to a win and to a loss, with the test standing in for the
 * towers in the first case and leaving the units alone in the second. SetUp subscribes counters to
 * the level's events, StartWaves brings the level to its first wave, and PlayUntilOver steps
 * frames while it records the nodes each unit heads through. The tests then compare those records
 * with exact states, spawn times, money and paths. StartWaves has to come before PlayUntilOver,
 * since it sets the time from which spawns are measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "actors/agent.h"
#include "actors/attacking_agent.h"
#include "actors/flying_agent.h"
#include "actors/node.h"
#include "actors/player_home_base.h"
#include "actors/simple_alignment.h"
#include "level/level_manager.h"
#include "level/wave_manager.h"
#include "platform/frontend/world_setup.h"
#include "platform/render/particle_system.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "support/shipped_level_fixture.h"

using namespace Rampart;

namespace {

using Lines = std::vector<std::string>;

// The shipped test level, played headless: two waves of grunts and wisps walk the graph from
// the spawn over the ford to two home bases.
class TowerLevelTest : public Testing::ShippedLevelTest {
protected:
    // A fatal assertion in the base set-up only leaves that function, so the check keeps this one
    // from using a level that was not found.
    void SetUp() override {
        ShippedLevelTest::SetUp();
        if (HasFatalFailure()) return;
        level->levelStateChanged.Subscribe([this](LevelState from, LevelState to) {
            states.push_back(std::string(ToString(from)) + ">" + ToString(to));
        });
        level->levelCompleted.Subscribe([this] { ++completed; });
        level->levelFailed.Subscribe([this] { ++failed; });
        level->homeBaseDestroyed.Subscribe([this] { ++basesDestroyed; });
        // The event also fires when a unit leaves play, so only a rise counts as a spawn. Going
        // from 2 to 3 stores a time, while falling back to 2 just updates lastCount, which lets
        // the next rise to 3 be stored as well.
        level->numberOfEnemiesChanged.Subscribe([this](int n) {
            if (n > lastCount) spawnTimes.push_back(Platform::Time::timeAsDouble() - startedAt);
            lastCount = n;
        });
        level->currencyGainer.currencyChanged.Subscribe([this](CurrencyChangeInfo) { ++incomePayments; });
        player = world->System<Platform::AssetLibrary>().Load<SimpleAlignment>("alignments/player");
        ASSERT_NE(player, nullptr);
        for (PlayerHomeBase* b : world->FindAll<PlayerHomeBase>())
            bases[b->name()] = b;
        ASSERT_EQ(bases.size(), 2u);
    }

    // The intro, then the player presses the start-wave button.
    void StartWaves() {
        EXPECT_EQ(level->levelState(), LevelState::Intro);
        // The 200 frames are a cap: an intro that never ends fails the assertion below instead of
        // hanging the run.
        for (int i = 0; i < 200 && level->levelState() == LevelState::Intro; ++i)
            world->Frame(k_Frame);
        ASSERT_EQ(level->levelState(), LevelState::Building);
        EXPECT_NEAR(Platform::Time::timeSinceLevelLoad(), 2.0f, 2 * k_Frame) << "the intro lasts two seconds";
        for (int i = 0; i < 60; ++i)
            world->Frame(k_Frame);
        EXPECT_EQ(level->numberOfEnemies(), 0);
        EXPECT_EQ(level->currency()->currentCurrency, 100) << "no income before the waves";
        // Taken before BuildingCompleted, because the spawn callback subtracts it from the current
        // time.
        startedAt = Platform::Time::timeAsDouble();
        level->BuildingCompleted();
    }
    // Units in play: active, walking with their navigation agent or charging.
    std::vector<Agent*> UnitsInPlay() const {
        std::vector<Agent*> units;
        for (Agent* a : world->FindAll<Agent>())
            if (!a->isDead()) units.push_back(a);
        return units;
    }
    // Plays until the level ends; `each` runs after every frame.
    template <class F>
    void PlayUntilOver(F each, float seconds = 60.0f) {
        // The time limit ends the loop even if the level does not, and the state checks in the
        // tests then report it.
        for (int i = 0; i < static_cast<int>(seconds / k_Frame) && !level->isGameOver(); ++i) {
            world->Frame(k_Frame);
            for (Agent* unit : UnitsInPlay()) {
                // A node is added only when its name differs from the last one, so a unit that
                // spends many frames heading for the ford leaves a single "Ford". A unit without a
                // node is recorded as "-".
                std::vector<std::string>& path = paths[unit];
                const Node* node = unit->currentNode();
                const std::string name = node ? node->name() : "-";
                if (path.empty() || path.back() != name) path.push_back(name);
            }
            each();
        }
    }

    SimpleAlignment* player = nullptr;
    std::map<std::string, PlayerHomeBase*> bases;
    Lines states;
    int completed = 0, failed = 0, basesDestroyed = 0, incomePayments = 0;
    int lastCount = 0;
    double startedAt = 0.0;
    std::vector<double> spawnTimes;
    std::map<Agent*, Lines> paths;
};

void ExpectSchedule(const std::vector<double>& times) {
    // Wave 1: grunts 1, 1.5 and 1.5 s apart; wave 2 starts with the third grunt: a wisp, a grunt
    // and a wisp a second apart.
    // The spawn timer repeats without carrying its overshoot over, so each spawn may come up to
    // a frame later than the one before would suggest.
    const double expected[] = {1.0, 2.5, 4.0, 5.0, 6.0, 7.0};
    // Has to be fatal, since the loop below uses the index of each time to read the six expected
    // values.
    ASSERT_EQ(times.size(), 6u);
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_GE(times[i], expected[i] - 1e-3) << "spawn " << i;
        // The allowance grows by one frame per spawn. The first may be 1.5 frames late, or 0.025
        // s, and the sixth 6.5 frames, so it must fall between 6.999 and about 7.108 s.
        EXPECT_LE(times[i], expected[i] + (static_cast<double>(i) + 1.5) / 60.0) << "spawn " << i;
    }
}

TEST_F(TowerLevelTest, KillingEveryUnitWinsTheLevelAndPaysTheirLoot) {
    StartWaves();
    int kills = 0;
    PlayUntilOver([&] {
        // The towers' part: every unit that has made it over the ford is shot dead.
        for (Agent* unit : UnitsInPlay())
            if (unit->transform()->position().x > 4.0f) {
                // The damage is far above what a unit can take, and a dead unit is no longer
                // returned by UnitsInPlay, so each one is counted once. Passing the player's
                // alignment makes the hit come from the units' opponent.
                unit->TakeDamage(1000.0f, unit->position(), player);
                ++kills;
            }
    });
    EXPECT_EQ(states, (Lines{"Intro>Building", "Building>SpawningEnemies",
                             "SpawningEnemies>AllEnemiesSpawned", "AllEnemiesSpawned>Win"}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(kills, 6);
    ExpectSchedule(spawnTimes);
    EXPECT_EQ(level->numberOfEnemies(), 0);
    // Starting money, one coin for each income payment, and loot of 4 * 5 + 2 * 3 = 26 for four
    // grunts and two wisps.
    EXPECT_EQ(level->currency()->currentCurrency, 100 + incomePayments + 4 * 5 + 2 * 3)
        << "grunts pay 5, wisps 3";
    EXPECT_GT(incomePayments, 10);
    for (const auto& [name, base] : bases)
        EXPECT_EQ(base->configuration.currentHealth(), 30.0f) << name;
    ASSERT_EQ(paths.size(), 6u);
    for (const auto& [unit, path] : paths) {
        ASSERT_EQ(path.size(), 3u) << "walked the graph over the ford, shot on the way to a base";
        EXPECT_EQ(path[1], "Ford");
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(path[2].rfind("Home ", 0), 0u);
    }
    // Passing true takes in inactive objects too, which is where pooled units are found after they
    // die.
    for (Agent* unit : world->FindAll<Agent>(true))
        EXPECT_FALSE(unit->sceneObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(world->FindAll<AttackingAgent>(true).size(), 8u) << "the pools made no further copies";
    EXPECT_EQ(world->FindAll<FlyingAgent>(true).size(), 8u);
}

TEST_F(TowerLevelTest, UnitsThatReachTheBasesStrikeThemAndLoseTheLevel) {
    StartWaves();
    std::map<std::string, int> strikes;
    for (auto& [name, base] : bases) {
        // A plain copy, because C++17 does not let a lambda capture a structured binding. Each
        // callback keeps its own base name this way.
        const std::string n = name;
        base->configuration.damaged.Subscribe([&strikes, n](HealthChangeInfo) { ++strikes[n]; });
    }
    bool chargeSeen = false;
    PlayUntilOver([&] {
        // Looked at after every frame and remembered, since the effect has stopped again by the
        // time the level is lost.
        for (auto& [name, base] : bases)
            chargeSeen = chargeSeen || base->chargePfx.Get()->isPlaying();
    });
    EXPECT_EQ(states, (Lines{"Intro>Building", "Building>SpawningEnemies",
                             "SpawningEnemies>AllEnemiesSpawned", "AllEnemiesSpawned>Lose"}));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(basesDestroyed, 2);
    ExpectSchedule(spawnTimes);
    // The ford's fixed selector sends the units east and west in turn; three strikes fell each base.
    EXPECT_EQ(strikes, (std::map<std::string, int>{{"Home East", 3}, {"Home West", 3}}));
    for (const auto& [name, base] : bases) {
        EXPECT_EQ(base->configuration.currentHealth(), 0.0f) << name;
        EXPECT_FALSE(base->chargePfx.Get()->isPlaying()) << "nobody is charging any more";
    }
    EXPECT_TRUE(chargeSeen);
    EXPECT_EQ(level->numberOfEnemies(), 0) << "every striking unit left the count";
    EXPECT_EQ(level->currency()->currentCurrency, 100 + incomePayments) << "strikes pay no loot";
    ASSERT_EQ(paths.size(), 6u);
    int east = 0;
    for (const auto& [unit, path] : paths) {
        ASSERT_EQ(path.size(), 3u);
        EXPECT_EQ(path[0], "Spawn");
        EXPECT_EQ(path[1], "Ford");
        // The comparison adds 1 for a unit that ended at the eastern base and 0 otherwise, so 3 of
        // the 6 paths means an even split.
        east += path[2] == "Home East";
        EXPECT_EQ(unit->state, Agent::State::PathComplete);
    }
    EXPECT_EQ(east, 3);
}

}  // namespace

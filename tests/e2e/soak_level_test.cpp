#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/agent.h"
#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "support/shipped_level_fixture.h"

namespace {

using Rampart::LevelManager;
using Rampart::LevelState;

// The shipped level played over and over: the waves start as soon as building begins, each
// level is played to its end and the scene is loaded again, under several seeds. Every level
// must end (won or lost) within a bound far above its usual length; a unit that stops for good
// would keep the enemy count above zero and the level open.
class LevelSoakTest : public Testing::ShippedLevelTest {
protected:
    static constexpr int k_LevelsPerSeed = 10;
    static constexpr long k_MaxFramesPerLevel = 60L * 300;  // 300 s of play

    // Plays one level to its end; false (with the units left) when it runs past the bound.
    bool PlayToTheEnd(std::string& left) {
        bool started = false;
        for (long frame = 0; frame < k_MaxFramesPerLevel; ++frame) {
            world->Frame(k_Frame);
            LevelManager* current = LevelManager::instance();
            if (!current) continue;
            if (!started && current->levelState() == LevelState::Building) {
                current->BuildingCompleted();
                started = true;
            }
            if (current->isGameOver()) return true;
        }
        for (const Rampart::Agent* a : world->FindAll<Rampart::Agent>()) {
            if (a->isDead()) continue;
            const Platform::Vector3 p = a->transform()->position();
            left += a->name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.z) + " (" +
                    ToString(a->state) + "); ";
        }
        return false;
    }
};

TEST_F(LevelSoakTest, EveryLevelEndsOverManyReloadsUnderSeveralSeeds) {
    for (uint32_t seed : {1u, 9u, 23u, 42u, 77u}) {
        Platform::Random::InitState(seed);
        for (int played = 0; played < k_LevelsPerSeed; ++played) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", level " + std::to_string(played + 1));
            world->System<Platform::SceneManager>().LoadScene("Proving Ground");
            std::string left;
            ASSERT_TRUE(PlayToTheEnd(left)) << "the level never ended; left: " << left;
        }
    }
    EXPECT_FALSE(Platform::Log::Contains("made no progress")) << "no unit needed the re-plan";
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 0u);
}

}  // namespace

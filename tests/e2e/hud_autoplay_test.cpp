// The scripted player plays the shipped test level through its HUD, by touch alone, to its result.

#include <gtest/gtest.h>

#include <string>

#include "hud/hud_fixture.h"
#include "hud/tower_level_autoplayer.h"
#include "platform/input/autoplay.h"
#include "towers/tower.h"

namespace {

class HudAutoplayTest : public Testing::HudSceneTest {};

TEST_F(HudAutoplayTest, PlaysTheLevelToAWinThroughInputAlone) {
    auto player = Platform::AutoplayRegistry::Create(*world, "Proving Ground");
    ASSERT_NE(player, nullptr) << "a tower level has a scripted player";
    // The registry hands back the general player type; the cast gives access to the echo switch
    // and the logged lines.
    auto* tower = dynamic_cast<Rampart::TowerLevelAutoplayer*>(player.get());
    ASSERT_NE(tower, nullptr);
    tower->echo = false;
    int frames = 0;
    // The frame cap ends the loop if the player gets stuck, and the check after it then fails.
    for (; frames < 60 * 120 && !player->finished(); ++frames) {
        // The player sets its touches before the frame that is to read them.
        player->BeforeFrame(*world, *input);
        world->Frame(k_Frame);
    }
    ASSERT_TRUE(player->finished());
    EXPECT_EQ(level->levelState(), Rampart::LevelState::Win);
    // rfind with position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(player->Result().rfind("Proving Ground won", 0), 0u) << player->Result();
    const auto towers = world->FindAll<Rampart::Tower>();
    ASSERT_FALSE(towers.empty());
    // Levels count from zero, so 1 means one upgrade.
    EXPECT_EQ(towers[0]->currentLevel, 1) << "the first tower was upgraded through its menu";
    int waveLines = 0;
    for (const std::string& line : tower->lines())
        waveLines += line.rfind("wave ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(waveLines, 2) << "a line per wave";
}

}  // namespace

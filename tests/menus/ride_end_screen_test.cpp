/*
 * Plays the ride level to a win or a loss and checks what its end screen shows, records and pays.
 * SetUp loads the level and finds its screen and level manager; a test then sets up collected
 * stars or a level list of its own and calls Win or Lose, which opens the screen. Results are read
 * from the texts and images of the screen and from the game manager. The pointers taken in SetUp
 * hold only until another scene is loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/level_manager_new.h"
#include "level/star.h"
#include "menus/menu_scene_fixture.h"
#include "menus/my_end_game_screen.h"
#include "persistence/level_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

using namespace Rampart;

// The shipped ride level's end screen, opened by the level's own win and loss.
class RideEndScreenTest : public Testing::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        Load("Meadow Ride");
        // A frame beyond the one Load runs, so the screen has subscribed to the level before a
        // test ends it.
        world->Frame(k_Frame);
        screen = world->FindFirst<MyEndGameScreen>();
        level = LevelManagerNew::instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(manager(), nullptr);
    }
    // Takes stars by switching their objects off. The score counts what is left, so Collect(2)
    // leaves one star active and earns 3 - 1 = 2.
    void Collect(int stars) {
        for (int i = 1; i <= stars; ++i)
            Find("Field/Star " + std::to_string(i))->SetActive(false);
    }
    std::string Headline() { return Get<Platform::Text>("End Screen/Panel/Headline")->text; }
    std::string Reward() { return Get<Platform::Text>("End Screen/Panel/Reward")->text; }
    bool NextOffered() { return screen->nextLevelButton->sceneObject()->activeSelf(); }
    // Counts the images that show the sprite named "Star"; an image without a sprite, or with
    // another one, counts as not earned.
    int Earned() {
        int n = 0;
        for (const auto& image : Get<ScorePanel>("End Screen/Panel/Stars")->starImages)
            if (image->sprite && image->sprite->name == "Star") ++n;
        return n;
    }
    // Runs until the reward stops counting, noting each value shown.
    std::vector<std::string> CountUp() {
        // The text is read before each frame, so the step already shown by the win is caught too.
        // 400 frames leave ample room, as the largest reward of 999 needs 100 steps.
        std::vector<std::string> shown;
        for (int i = 0; i < 400; ++i) {
            if (shown.empty() || shown.back() != Reward()) shown.push_back(Reward());
            world->Frame(k_Frame);
        }
        return shown;
    }
    void UseList(std::vector<PlayerItem> levels) {
        list.levels = std::move(levels);
        // Run after the levels are filled in and before the manager gets the list, which is a
        // member so that it outlives this call.
        list.OnAfterLoad();
        manager()->levelList = &list;
    }

    MyEndGameScreen* screen = nullptr;
    LevelManagerNew* level = nullptr;
    LevelList list;
};

TEST_F(RideEndScreenTest, StarsAreThreeLessTheStarsLeftInTheField) {
    EXPECT_FALSE(Get<Platform::Canvas>("End Screen")->enabled()) << "closed until the level ends";
    for (int collected = 0; collected <= 3; ++collected) {
        SCOPED_TRACE(collected);
        // Each pass takes one star more and leaves the earlier ones off, so the score climbs 0, 1,
        // 2, 3.
        if (collected > 0) Find("Field/Star " + std::to_string(collected))->SetActive(false);
        EXPECT_EQ(screen->Score(), collected);
    }
    level->Win();
    EXPECT_EQ(Earned(), 3);
}

TEST_F(RideEndScreenTest, AWinNamesTheLevelRecordsItAndCountsUpTheReward) {
    Collect(2);
    const int coinsBefore = manager()->GetCurrency();
    level->Win();
    EXPECT_TRUE(Get<Platform::Canvas>("End Screen")->enabled());
    EXPECT_EQ(Headline(), "MEADOW RIDE COMPLETE!");
    EXPECT_EQ(Earned(), 2);
    EXPECT_EQ(manager()->GetStarsForLevel("1"), 2);
    EXPECT_TRUE(NextOffered()) << "the tower level follows";
    const int reward = screen->lastReward();
    EXPECT_GE(reward, 500);
    EXPECT_LE(reward, 999);
    EXPECT_EQ(manager()->GetCurrency(), coinsBefore + reward);
    const std::vector<std::string> shown = CountUp();
    // Rounds up, because the last step may be shorter than ten: 505 gives 51 texts, ending 500 and
    // 505, while 500 gives exactly 50.
    ASSERT_EQ(static_cast<int>(shown.size()), (reward + 9) / 10) << "one step of ten a frame";
    EXPECT_EQ(shown.front(), "REWARD: 10 COINS");
    EXPECT_EQ(shown.back(), "REWARD: " + std::to_string(reward) + " COINS");
}

TEST_F(RideEndScreenTest, ALossIsRecordedWithItsStarsAndPaysNothing) {
    Collect(1);
    const int coinsBefore = manager()->GetCurrency();
    level->Lose();
    EXPECT_EQ(Headline(), "MEADOW RIDE FAILED!");
    EXPECT_EQ(manager()->GetStarsForLevel("1"), 1);
    EXPECT_FALSE(NextOffered());
    EXPECT_EQ(manager()->GetCurrency(), coinsBefore);
    EXPECT_EQ(Get<Platform::Image>("End Screen/Panel")->color, screen->loseBackgroundColor);
}

TEST_F(RideEndScreenTest, TheLastLevelOffersNoNextLevelAndNoReward) {
    // The active scene is matched by the last field of the second entry, which has no successor.
    // The headline then takes the entry's name, Forest, instead of the scene's.
    UseList({{"2", "Proving Ground", "", "Proving Ground"}, {"f", "Forest", "", "Meadow Ride"}});
    level->Win();
    EXPECT_EQ(Headline(), "FOREST COMPLETE!");
    EXPECT_FALSE(NextOffered());
    EXPECT_EQ(screen->lastReward(), 0);
    EXPECT_EQ(manager()->GetCurrency(), 0);
}

TEST_F(RideEndScreenTest, ASceneOutsideTheListIsNamedButNotRecorded) {
    UseList({{"2", "Proving Ground", "", "Proving Ground"}});
    level->Win();
    EXPECT_EQ(Headline(), "MEADOW RIDE COMPLETE!") << "from the scene's name";
    EXPECT_FALSE(NextOffered());
    EXPECT_TRUE(manager()->dataStore().completedLevels.empty());
}

TEST_F(RideEndScreenTest, TheDoubledRewardIsEvenAndWithinItsRange) {
    std::set<int> seen;
    for (int run = 0; run < 12; ++run) {
        // Set before every draw, so each one is doubled whether or not the flag survives
        // GiveReward. Doubling 500 to 999 gives even numbers from 1000 to 1998.
        screen->has2XReward = true;
        screen->GiveReward();
        const int reward = screen->lastReward();
        EXPECT_EQ(reward % 2, 0);
        EXPECT_GE(reward, 1000);
        EXPECT_LE(reward, 1998);
        seen.insert(reward);
    }
    EXPECT_GT(seen.size(), 1u) << "drawn at random";
}

TEST_F(RideEndScreenTest, SkippingTheCountShowsThePaidRewardAtOnce) {
    level->Win();
    // After one frame the count is still far below the reward of at least 500, so the skip happens
    // in the middle of it.
    world->Frame(k_Frame);
    screen->CalculateDirectly();
    const std::string expected = "REWARD: " + std::to_string(screen->lastReward()) + " COINS";
    EXPECT_EQ(Reward(), expected);
    Run(0.5f);
    EXPECT_EQ(Reward(), expected) << "the count-up does not carry on";
}

TEST_F(RideEndScreenTest, TheButtonsLeaveForTheNextLevelOrTheMenu) {
    level->Win();
    Run(0.5f);
    Click("End Screen/Panel/Next/Button");
    EXPECT_EQ(activeScene(), "Proving Ground");
    Load("Meadow Ride");
    world->Frame(k_Frame);  // the screen subscribes on its first frame
    // Fetched anew, since level still points at the manager of the scene that was left.
    LevelManagerNew::instance()->Lose();
    Run(0.5f);
    Click("End Screen/Panel/Menu");
    EXPECT_EQ(activeScene(), "MainMenu");
}

}  // namespace

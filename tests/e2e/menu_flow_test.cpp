/*
 * Drives the menu and two levels by clicks, keys and scripted players, then reads the outcome back
 * through the saved progress. A typical test opens the menu, enters a level, runs frames until it
 * is decided, notes what the end screen shows and restarts the game to compare that with the save.
 * Pointers into a scene are good only until the next load or restart, so results are copied out
 * first. The tower tests build on the menu fixture and add the steps that unlock and enter the
 * second level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/player_home_base.h"
#include "level/level_manager.h"
#include "level/level_manager_new.h"
#include "menus/end_game_screen.h"
#include "menus/menu_scene_fixture.h"
#include "menus/my_end_game_screen.h"
#include "menus/rampart_main_menu.h"
#include "platform/input/autoplay.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "towers/tower.h"
#include "towers/tower_placement_grid.h"

namespace {

using namespace Rampart;

// The game from its first scene, played headless through scripted input only: the menu's pages,
// a ride level and the tower level, won and lost, with the results read back from the save files.
class MenuFlowTest : public Testing::MenuSceneTest {
protected:
    // Looks the menu up anew on each call, since a scene load replaces it. A failed assertion here
    // leaves this helper but not the calling test.
    void OpenMenu() {
        Load("MainMenu");
        Run(0.5f);
        menu = world->FindFirst<RampartMainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    // The page comes back as a type that is not itself a component, so a dynamic_cast reaches the
    // component and its name. With no current page the cast gives null and the text "(none)".
    std::string Current() const {
        auto* c = dynamic_cast<Platform::Component*>(menu->currentPage());
        return c ? c->name() : std::string("(none)");
    }
    // Lets the scripted players registered for each scene play, for at most `seconds`, until
    // `done` holds.
    template <class Done>
    void Autoplay(float seconds, Done done) {
        std::unique_ptr<Platform::IAutoplayer> player;
        std::string played;
        // The condition is tested before each frame, so play stops as soon as it holds. Running
        // out of time is not reported here; the caller's own checks have to notice it.
        for (int i = 0; i < static_cast<int>(seconds / k_Frame) && !done(); ++i) {
            // A change of scene swaps in the player registered for the new one, so a single call
            // can go from the title into a level. A scene without a player simply runs on.
            if (activeScene() != played) {
                played = activeScene();
                player = Platform::AutoplayRegistry::Create(*world, played);
            }
            // The player acts before the frame so that its input is there when the frame is
            // played.
            if (player && !player->finished()) player->BeforeFrame(*world, *input);
            world->Frame(k_Frame);
        }
    }
    // The game closed and started again on the same data folder: what the save files hold.
    void RestartGame() {
        RestartWorld();
        OpenMenu();
    }
    RampartMainMenu* menu = nullptr;
};

TEST_F(MenuFlowTest, EveryPageIsReachedByItsButtonsAndLeftByTheBackKey) {
    OpenMenu();
    // The page name is also the name of its object under "Menu/", and the number of presses is the
    // number of Escapes sent to get back.
    struct Route {
        std::vector<std::string> presses;
        std::string page;
    };
    const std::string T = "Menu/Title/Panel/";
    const std::vector<Route> routes{
        {{T + "Modes"}, "Mode Selection"},
        {{T + "Options"}, "Options"},
        {{T + "Play"}, "Level Map"},
        {{T + "Horses"}, "Horse Selection"},
        {{T + "Riders"}, "Player Selection"},
        {{T + "Shop"}, "Shop"},
        {{T + "Horses", "Menu/Horse Selection/Panel/Decorate"}, "Decorate"},
        {{T + "Horses", "Menu/Horse Selection/Panel/Name"}, "Naming"},
        {{T + "Horses", "Menu/Horse Selection/Panel/Next", "Menu/Horse Selection/Panel/Unlock"}, "Not Enough Coins"},
        {{T + "Horses", "Menu/Horse Selection/Panel/Speed"}, "Not Enough Coins"},
        {{T + "Riders", "Menu/Player Selection/Panel/Name"}, "Naming Player"},
        {{T + "Riders", "Menu/Player Selection/Panel/Name Panel"}, "Name Panel"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.page);
        for (const std::string& press : r.presses)
            Click(press);
        EXPECT_EQ(Current(), r.page);
        EXPECT_TRUE(Get<Platform::Canvas>("Menu/" + r.page)->enabled());
        // Title must remain as the sole page on the stack after the last Escape, so backing out
        // can neither close it nor leave another page beneath it.
        for (std::size_t i = 0; i < r.presses.size(); ++i)
            TapKey(Platform::KeyCode::Escape);
        EXPECT_EQ(Current(), "Title");
        EXPECT_EQ(menu->pageStack().size(), 1u);
    }
    Click(T + "Horses");
    Click("Menu/Horse Selection/Panel/Speed");
    Click("Menu/Not Enough Coins/Panel/Close");
    EXPECT_EQ(Current(), "Horse Selection") << "a notice's button closes it";
    TapKey(Platform::KeyCode::Escape);

    Click(T + "Modes");
    Click("Menu/Mode Selection/Panel/Horse Race", 1.5f);
    EXPECT_EQ(activeScene(), "HorseRace") << "loaded behind the loading page";
}

TEST_F(MenuFlowTest, ARideLevelIsWonFromTheTitleAndTheResultIsSaved) {
    OpenMenu();
    // The level being over is not enough: the end screen must be open with its reward counted,
    // because the reward is read next. Both are looked up on every call, as neither need exist
    // while the menu is still showing.
    Autoplay(60.0f, [this] {
        LevelManagerNew* level = LevelManagerNew::instance();
        auto* screen = world->FindFirst<MyEndGameScreen>();
        return level && level->isGameOver() && screen && screen->isOpen() && screen->lastReward() > 0;
    });
    ASSERT_EQ(activeScene(), "Meadow Ride");
    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Win);
    EXPECT_EQ(Get<Platform::Text>("End Screen/Panel/Headline")->text, "MEADOW RIDE COMPLETE!");
    // Copied now, because the end screen goes away with the world on restart.
    const int reward = world->FindFirst<MyEndGameScreen>()->lastReward();

    RestartGame();
    EXPECT_EQ(manager()->GetStarsForLevel("1"), 3) << "every star was collected";
    EXPECT_EQ(manager()->GetCurrency(), reward);
    Click("Menu/Title/Panel/Play");
    Platform::SceneObject* content = Find("Menu/Level Map/Panel/Scroll/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_GE(content->children().size(), 2u);
    EXPECT_EQ(content->children()[1]->name, "Level Button") << "three stars open the tower level";
}

TEST_F(MenuFlowTest, ARideLevelIsLostWhenTheClockRunsOut) {
    OpenMenu();
    Click("Menu/Title/Panel/Play");
    Click("Menu/Level Map/Panel/Scroll/Viewport/Content/Level Button", 1.0f);
    ASSERT_EQ(activeScene(), "Meadow Ride");
    // Long enough for the level's clock to run out. The time text below is compared exactly,
    // including its trailing space.
    Run(82.0f);  // the rider never moves
    EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Lose);
    EXPECT_EQ(Get<Platform::Text>("End Screen/Panel/Headline")->text, "MEADOW RIDE FAILED!");
    EXPECT_EQ(Get<Platform::Text>("Ride HUD/Time/Value")->text, "0m 0s ");
    RestartGame();
    // Completion and stars are stored apart: a lost level counts as completed with 0 stars and
    // earns nothing.
    EXPECT_TRUE(manager()->IsLevelCompleted("1")) << "a loss is recorded too";
    EXPECT_EQ(manager()->GetStarsForLevel("1"), 0);
    EXPECT_EQ(manager()->GetCurrency(), 0);
}

// The tower level, opened from the level map once the ride level has its stars.
class TowerFlowTest : public MenuFlowTest {
protected:
    void OpenTowerLevel() {
        OpenMenu();
        // Writes the first level's result directly instead of playing it. The menu is opened once
        // before to have a manager to write to, and again afterwards so that the level map is
        // built from the new result.
        manager()->CompleteLevel("1", 3);
        OpenMenu();
        Click("Menu/Title/Panel/Play");
        Platform::SceneObject* content = Find("Menu/Level Map/Panel/Scroll/Viewport/Content");
        ASSERT_NE(content, nullptr);
        ASSERT_GE(content->children().size(), 2u);
        // Level buttons share one name, so a path would find the first of them. The second is
        // taken by its index and clicked at its centre on the screen.
        Platform::SceneObject* second = content->children()[1].get();
        input->Click(ScreenCentreOf(*second));
        Run(1.5f);
        ASSERT_EQ(activeScene(), "Proving Ground");
        level = LevelManager::instance();
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < 300 && level->levelState() == LevelState::Intro; ++i)
            world->Frame(k_Frame);
        ASSERT_EQ(level->levelState(), LevelState::Building);
    }
    // Needs the level in its building phase, as OpenTowerLevel leaves it. Play is capped at 60 *
    // 120 = 7200 frames, and the last half second gives the end screen time to come up.
    void PlayUntilOver() {
        Click("HUD/Safe Area/Start Wave");
        for (int i = 0; i < 60 * 120 && !level->isGameOver(); ++i)
            world->Frame(k_Frame);
        ASSERT_TRUE(level->isGameOver());
        Run(0.5f);
    }
    // Set by OpenTowerLevel and valid while that scene is loaded, so it must not be used after
    // going back to the menu or restarting.
    LevelManager* level = nullptr;
};

TEST_F(TowerFlowTest, TheTowerLevelIsLostWithNoTowersAndTheLossIsSaved) {
    OpenTowerLevel();
    PlayUntilOver();
    EXPECT_EQ(level->levelState(), LevelState::Lose);
    EXPECT_EQ(Get<Platform::Text>("End Screen/Panel/Headline")->text, "PROVING GROUND FAILED!");
    Click("End Screen/Panel/Menu");
    EXPECT_EQ(activeScene(), "MainMenu");
    RestartGame();
    EXPECT_TRUE(manager()->IsLevelCompleted("2"));
    EXPECT_EQ(manager()->GetStarsForLevel("2"), 0);
}

TEST_F(TowerFlowTest, TheTowerLevelIsWonWithTowersAndItsStarsAreSaved) {
    OpenTowerLevel();
    // Towers built as a player builds them: a number key picks the tower, a click on the grid
    // places it.
    TowerPlacementGrid* grid = world->FindFirst<TowerPlacementGrid>();
    ASSERT_NE(grid, nullptr);
    Platform::Camera* camera = Platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Counted first so that the difference afterwards covers just the towers placed by the loop.
    const int before = static_cast<int>(world->FindAll<Tower>().size());
    // The first entry spells out the tuple type; the bare braces after it take their type from
    // that one.
    for (auto [key, x, y] : {std::tuple{Platform::KeyCode::Alpha1, 0, 0},
                             {Platform::KeyCode::Alpha1, 2, 0},
                             {Platform::KeyCode::Alpha1, 0, 4},
                             {Platform::KeyCode::Alpha1, 2, 6}}) {
        const Platform::Vector3 at = camera->WorldToScreenPoint(grid->GridToWorld({x, y}, {1, 1}));
        input->MoveMouse({at.x, at.y});
        Run(0.1f);
        TapKey(key);
        input->Click({at.x, at.y});
        Run(0.3f);
    }
    const int built = static_cast<int>(world->FindAll<Tower>().size()) - before;
    // Money may run out before the fourth placement, so one tower is enough to go on; the win
    // below shows whether those built were enough.
    ASSERT_GT(built, 0) << "at least one tower was affordable";
    PlayUntilOver();
    EXPECT_EQ(level->levelState(), LevelState::Win);
    EXPECT_EQ(Get<Platform::Text>("End Screen/Panel/Headline")->text, "PROVING GROUND COMPLETE!");
    // The score on screen is kept so that the saved stars can be compared with it, whatever their
    // number.
    const int stars = world->FindFirst<EndGameScreen>()->Score();
    EXPECT_GT(stars, 0);
    RestartGame();
    EXPECT_EQ(manager()->GetStarsForLevel("2"), stars);
}

}  // namespace

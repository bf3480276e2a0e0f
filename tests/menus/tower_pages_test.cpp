/*
 * Checks the tower level's pause page and end screen together with the interface state and time
 * scale that they change. Most tests load the level, then click, tap the back key or raise the
 * level's own events, and read the page's state and buttons, the interface and the game manager's
 * record. Leaving a paused or ended level has to bring the time scale back to 1, or the next scene
 * would stand still. One test runs the pause page with no interface at all, and another leaves the
 * level in the middle of placing a tower.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/player_home_base.h"
#include "hud/game_ui.h"
#include "level/level_manager.h"
#include "menus/end_game_screen.h"
#include "menus/menu_scene_fixture.h"
#include "menus/pause_menu.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

using namespace Rampart;

// Pins the edges of the star bands: full health gives 3, exactly half (100 of 200) still gives 2,
// and a remainder as small as 0.5 gives 1. A maximum of 0 must give 0 and not the result of a
// division by zero.
TEST(TowerStars, FollowTheShareOfHomeBaseHealthLeft) {
    struct Case {
        float current, maximum;
        int stars;
    };
    for (const Case& c :
         {Case{200, 200, 3}, Case{120, 200, 2}, Case{100, 200, 2}, Case{180, 200, 2}, Case{20, 200, 1},
          Case{0.5f, 200, 1}, Case{0, 200, 0}, Case{190, 200, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.maximum));
        EXPECT_EQ(EndGameScreen::StarsForHealth(c.current, c.maximum), c.stars);
    }
}

// The tower level's pause page and end screen, over its in-level interface.
class TowerPagesTest : public Testing::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        Load("Proving Ground");
        Run(0.5f);
        // These pointers belong to the loaded level, so a test that leaves the scene must not use
        // them afterwards.
        ui = GameUI::instance();
        pause = world->FindFirst<PauseMenu>();
        end = world->FindFirst<EndGameScreen>();
        level = LevelManager::instance();
        ASSERT_TRUE(ui && pause && end && level);
    }
    bool PageOpen() { return pause->pauseMenuCanvas->enabled(); }
    bool Shown(const Platform::Ref<Platform::Button>& b) { return b->sceneObject()->activeSelf(); }

    GameUI* ui = nullptr;
    PauseMenu* pause = nullptr;
    EndGameScreen* end = nullptr;
    LevelManager* level = nullptr;
};

TEST_F(TowerPagesTest, TheBackKeyPausesAndALaterPressResumes) {
    // Tapped by hand instead of through TapKey, which would run 0.4 seconds. Two single frames put
    // the check right behind the press, where a press handled twice would show.
    input->Tap(Platform::KeyCode::Escape);
    world->Frame(k_Frame);
    world->Frame(k_Frame);
    EXPECT_EQ(ui->state(), GameUI::State::Paused) << "the press that paused does not also resume";
    EXPECT_TRUE(PageOpen());
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(pause->state(), PauseMenu::State::Open);
    EXPECT_EQ(Get<Platform::Text>("Pause/Page/Panel/Title")->text, "Proving Ground");
    // Run counts frames, not game time, so it moves on even with the time scale at 0.
    Run(0.3f);
    TapKey(Platform::KeyCode::Escape);
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_FALSE(PageOpen());
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

TEST_F(TowerPagesTest, LeavingOrRestartingAsksFirstAndOneQuestionBlocksTheOther) {
    Click("Pause/Pause Button");
    ASSERT_TRUE(PageOpen());
    EXPECT_FALSE(Shown(pause->levelSelectConfirmButton));
    Click("Pause/Page/Panel/Level Map");
    EXPECT_EQ(pause->state(), PauseMenu::State::LevelSelectPressed);
    EXPECT_TRUE(Shown(pause->levelSelectConfirmButton));
    EXPECT_FALSE(pause->restartButton->interactable) << "no restart while the level-map question is open";
    Click("Pause/Page/Panel/Restart");
    EXPECT_FALSE(Shown(pause->restartConfirmButton)) << "the press does nothing";
    // The same button asks and withdraws: the first click went from Open to LevelSelectPressed,
    // this one goes back and frees Restart again.
    Click("Pause/Page/Panel/Level Map");
    EXPECT_EQ(pause->state(), PauseMenu::State::Open) << "asking again withdraws the question";
    EXPECT_TRUE(pause->restartButton->interactable);
    Click("Pause/Page/Panel/Restart");
    EXPECT_TRUE(Shown(pause->restartConfirmButton));
    EXPECT_FALSE(pause->levelSelectButton->interactable);
    // Resumed with the restart question still open, to show that closing resets both the question
    // and the button it had blocked.
    Click("Pause/Page/Panel/Resume");
    EXPECT_FALSE(PageOpen());
    EXPECT_FALSE(Shown(pause->restartConfirmButton)) << "closing clears the questions";
    EXPECT_TRUE(pause->levelSelectButton->interactable);
}

TEST_F(TowerPagesTest, ConfirmingTheLevelMapLeavesWithTimeRunning) {
    Click("Pause/Pause Button");
    Click("Pause/Page/Panel/Level Map");
    Click("Pause/Page/Panel/Level Map Confirm");
    EXPECT_EQ(activeScene(), "LevelSelect");
    // The pause had set the scale to 0, and the change of scene alone must not carry that over.
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

TEST_F(TowerPagesTest, TheOptionsPageOpensOverThePausedLevel) {
    Click("Pause/Pause Button");
    Click("Pause/Page/Panel/Options");
    EXPECT_TRUE(Get<Platform::Canvas>("Pause/Options")->enabled());
    Click("Pause/Options/Panel/Back");
    EXPECT_FALSE(Get<Platform::Canvas>("Pause/Options")->enabled());
    // Closing the options goes back one step only: the level stays paused underneath.
    EXPECT_EQ(ui->state(), GameUI::State::Paused);
}

TEST_F(TowerPagesTest, ALossOpensTheEndScreenRecordsItAndStopsTheLevel) {
    // Health is emptied by hand because raising the event does not touch it, and the stars follow
    // from the health left. With full bases the record would not show 0.
    for (const auto& base : level->playerHomeBases())
        base->configuration.SetHealth(0.0f);
    level->levelFailed.Raise();
    EXPECT_TRUE(end->endGameCanvas->enabled());
    EXPECT_EQ(Get<Platform::Text>("End Screen/Panel/Headline")->text, "PROVING GROUND FAILED!");
    EXPECT_EQ(ui->state(), GameUI::State::GameOver);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    // A loss is recorded as well, so a level can be completed with 0 stars.
    EXPECT_TRUE(manager()->IsLevelCompleted("2"));
    EXPECT_EQ(manager()->GetStarsForLevel("2"), 0);
    EXPECT_FALSE(end->nextLevelButton->sceneObject()->activeSelf());
    Click("End Screen/Panel/Menu");
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << "the interface is back to normal";
}

TEST_F(TowerPagesTest, AnUntouchedWinEarnsThreeStarsAndOffersTheNextLevel) {
    // No base has been damaged, so the health share is 1 and the win earns 3 stars.
    level->levelCompleted.Raise();
    EXPECT_EQ(Get<Platform::Text>("End Screen/Panel/Headline")->text, "PROVING GROUND COMPLETE!");
    EXPECT_EQ(manager()->GetStarsForLevel("2"), 3);
    EXPECT_TRUE(end->nextLevelButton->sceneObject()->activeSelf()) << "another level follows in the list";
    EXPECT_EQ(manager()->GetCurrency(), 0) << "tower levels pay no reward";
}

// Builds the pause page alone, with no scene and so no in-level interface to pass the request to.
class PauseWithoutInterfaceTest : public Testing::WorldTest {};

TEST_F(PauseWithoutInterfaceTest, OpensAndClosesDirectlyAndKeepsItsTextsOutsideTheList) {
    Platform::SceneObject* o = Make("Pause");
    // Switched off while it is put together, so that the component wakes only when its canvas and
    // title are set.
    o->SetActive(false);
    auto* menu = o->Add<PauseMenu>();
    menu->pauseMenuCanvas = o->Add<Platform::Canvas>();
    auto* title = Make("Title")->Add<Platform::Text>();
    title->text = "PAUSED";
    menu->titleText = title;
    o->SetActive(true);
    EXPECT_FALSE(menu->pauseMenuCanvas->enabled()) << "closed when created";
    menu->Pause();
    EXPECT_TRUE(menu->pauseMenuCanvas->enabled());
    EXPECT_EQ(title->text, "PAUSED") << "no level entry: the configured text stays";
    EXPECT_EQ(menu->state(), PauseMenu::State::Closed) << "and the state is left as it was";
    // Pause acts on the state, which is still Closed, so the second call opens again instead of
    // closing the page.
    menu->Pause();
    EXPECT_TRUE(menu->pauseMenuCanvas->enabled()) << "from Closed it opens again";
}

}  // namespace

namespace {

TEST_F(TowerPagesTest, LeavingTheLevelWhilePlacingATowerIsSafe) {
    // Waits for the intro to end, but for 300 frames (5 seconds) at most; a level stuck in its
    // intro then fails at the building check instead of hanging the test.
    for (int i = 0; i < 300 && level->levelState() == LevelState::Intro; ++i)
        world->Frame(k_Frame);
    input->MoveMouse({640, 360});  // the keyboard and mouse take over from touch
    Run(0.2f);
    TapKey(Platform::KeyCode::Alpha1);
    ASSERT_TRUE(ui->isBuilding()) << "a tower picked, about to be placed";
    // Loads straight past the pause page, so the level is torn down while the interface is still
    // in its building state.
    scenes().LoadScene("MainMenu");
    Run(0.2f);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
}

}  // namespace

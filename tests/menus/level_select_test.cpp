/*
 * Checks the lists from which a player picks a level or a rider: which entries are open, what
 * their buttons show and how the arrow keys move between them. LevelMapTest works on the shipped
 * menu scenes. It records stars through the manager, loads the menu again so that the map is built
 * from them, and then reads the buttons or clicks them. RosterListTest builds a manager, button
 * templates and a page by hand, and keeps the manager and the page switched off until their fields
 * are set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/level_select_button.h"
#include "menus/level_select_screen.h"
#include "menus/menu_scene_fixture.h"
#include "platform/ui/text.h"

namespace {

using namespace Rampart;

// The level map of the shipped main menu, built from the stars recorded when the menu opens.
class LevelMapTest : public Testing::MenuSceneTest {
protected:
    // Opens the menu with `stars` recorded for level "1" (none when negative).
    void OpenWithStars(int stars) {
        // The first load provides the manager that the stars are recorded with; the second, below,
        // builds the map again with the result.
        Load("MainMenu");
        if (stars >= 0) {
            manager()->CompleteLevel("1", stars);
            Load("MainMenu");  // the map reflects the stars of the moment the menu opens
        }
        Run(0.2f);
        screen = world->FindFirst<LevelSelectScreen>();
        ASSERT_NE(screen, nullptr);
    }
    // Keeps the order of the screen's list, so index 0 is the first level and index 1 the one that
    // its stars unlock.
    std::vector<LevelSelectButton*> Buttons() {
        std::vector<LevelSelectButton*> out;
        for (const auto& b : screen->buttons())
            out.push_back(b->Get<LevelSelectButton>());
        return out;
    }
    LevelSelectScreen* screen = nullptr;
};

TEST_F(LevelMapTest, ALevelOpensOnceTheOneBeforeEarnedTwoStars) {
    struct Case {
        int stars;
        bool secondOpen;
    };
    // The cases run from no record up to three stars, so whatever an earlier case leaves behind is
    // never more than the current one records. The lock opens between 1 and 2 stars.
    for (const Case& c : {Case{-1, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.stars);
        OpenWithStars(c.stars);
        const auto buttons = Buttons();
        ASSERT_GE(buttons.size(), 2u);
        ASSERT_NE(buttons[0]->item(), nullptr) << "the first level is always open";
        EXPECT_EQ(buttons[0]->item()->sceneName, "Meadow Ride");
        // A locked button carries no item, so a null item is the sign of a lock.
        EXPECT_EQ(buttons[1]->item() != nullptr, c.secondOpen);
        EXPECT_EQ(buttons[1]->name(), c.secondOpen ? "Level Button" : "Locked Level");
    }
}

TEST_F(LevelMapTest, AnOpenButtonShowsTheLevelsIdAndItsStars) {
    // Two stars fill two of the three images and also open the second level, whose own stars can
    // then be checked as empty.
    OpenWithStars(2);
    const auto buttons = Buttons();
    ASSERT_GE(buttons.size(), 2u);
    // Two open buttons share this object name here; the path leads to the first of them.
    EXPECT_EQ(Get<Platform::Text>("Menu/Level Map/Panel/Scroll/Viewport/Content/Level Button/Label")->text,
              "1")
        << "the id, not the name";
    std::vector<std::string> sprites;
    // A missing sprite becomes the word "none", so it shows up in the comparison below instead of
    // being dereferenced.
    for (const auto& star : buttons[0]->stars)
        sprites.push_back(star->sprite ? star->sprite->name : "none");
    EXPECT_EQ(sprites, (std::vector<std::string>{"Star", "Star", "Star Outline"}));
    for (const auto& star : buttons[1]->stars)
        EXPECT_EQ(star->sprite->name, "Star Outline") << "nothing recorded";
}

TEST_F(LevelMapTest, ArrowKeysWalkFromTheBackButtonAlongTheLevels) {
    OpenWithStars(3);
    const auto& buttons = screen->buttons();
    ASSERT_GE(buttons.size(), 2u);
    // The left end of the chain leads out of the list to the back button, while the right end,
    // checked last, leads nowhere.
    EXPECT_EQ(buttons[0]->navigation.selectOnLeft.Get(), screen->backButton.Get());
    // Starts at 1 and compares each button with the one before it in both directions, so a link
    // that works one way only is caught.
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i - 1]->navigation.selectOnRight.Get(), buttons[i].Get());
        EXPECT_EQ(buttons[i]->navigation.selectOnLeft.Get(), buttons[i - 1].Get());
    }
    EXPECT_EQ(buttons.back()->navigation.selectOnRight.Get(), nullptr);
}

TEST_F(LevelMapTest, PressingAnOpenLevelLoadsItBehindTheLoadingPage) {
    // With nothing recorded the second level stays locked, which gives the test a lock to click.
    OpenWithStars(-1);
    Click("Menu/Title/Panel/Play");
    EXPECT_TRUE(screen->isShown());
    Click("Menu/Level Map/Panel/Scroll/Viewport/Content/Locked Level");
    EXPECT_EQ(activeScene(), "MainMenu") << "a lock does nothing";
    Click("Menu/Level Map/Panel/Scroll/Viewport/Content/Level Button", 1.0f);
    EXPECT_EQ(activeScene(), "Meadow Ride");
}

TEST_F(LevelMapTest, TheLevelSelectSceneGoesBackToTheMainMenu) {
    Load("LevelSelect");
    Run(0.5f);
    EXPECT_TRUE(world->FindFirst<LevelSelectScreen>()->isShown()) << "the map is this scene's first page";
    Click("Menu/Level Map/Panel/Back");
    EXPECT_EQ(activeScene(), "MainMenu");
    // The back button has already left this scene, so it is loaded afresh to try the key from the
    // same starting point.
    Load("LevelSelect");
    Run(0.5f);
    TapKey(Platform::KeyCode::Escape);
    EXPECT_EQ(activeScene(), "MainMenu") << "the back key means the same";
}

}  // namespace

#include "menus/player_select_screen.h"
#include "persistence/level_list.h"
#include "persistence/player_list.h"
#include "platform/ui/layout_group.h"

namespace {

class RosterListTest : public Testing::WorldTest {};

TEST_F(RosterListTest, ShowsNamesAndDescriptionsAndLinksTheMiddleButtons) {
    // The same entries feed the level list and the roster, so stars recorded for level "a" apply
    // to the rider "a" and open the next one, "b". Nothing is recorded for "b", so "c" stays
    // locked.
    std::vector<PlayerItem> entries{{"a", "Ash", "A steady rider.", "Meadow Ride"},
                                    {"b", "Birch", "Quick on the turns.", "Meadow Ride"},
                                    {"c", "Cedar", "Fearless.", "Meadow Ride"}};
    LevelList levels;
    levels.levels = entries;
    // Called by hand because the list is filled in code and not loaded; it has to follow the
    // filling.
    levels.OnAfterLoad();
    PlayerList roster;
    roster.players = entries;
    roster.OnAfterLoad();
    Platform::SceneObject* managerObject = Make("Game Manager");
    // Off while the lists are assigned, so that nothing run on activation finds them unset.
    managerObject->SetActive(false);
    auto* manager = managerObject->Add<GameManager>();
    manager->levelList = &levels;
    manager->playerList = &roster;
    managerObject->SetActive(true);
    manager->CompleteLevel("a", 2);

    // The open and locked button templates, kept switched off.
    auto makeButton = [&](const char* name, bool withTexts) {
        Platform::SceneObject* o = Make(name);
        o->SetActive(false);
        o->Add<Platform::Button>();
        auto* b = o->Add<PlayerSelectButton>();
        if (withTexts) {
            b->titleDisplay = Make("Title", o)->Add<Platform::Text>();
            b->description = Make("Description", o)->Add<Platform::Text>();
        }
        return b;
    };
    PlayerSelectButton* open = makeButton("Open", true);
    PlayerSelectButton* lock = makeButton("Lock", false);
    Platform::SceneObject* page = Make("Riders");
    // The page too stays off until its templates and layout are in place, since it builds its
    // buttons from them once it is switched on.
    page->SetActive(false);
    auto* screen = page->Add<PlayerSelectScreen>();
    screen->selectionPrefab = open;
    screen->lockPrefab = lock;
    screen->layout = Make("Row", page)->Add<Platform::HorizontalLayoutGroup>();
    page->SetActive(true);
    Frames(1);

    const auto& buttons = screen->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    auto* second = buttons[1]->Get<PlayerSelectButton>();
    ASSERT_NE(second->item(), nullptr) << "the entry before earned two stars";
    EXPECT_EQ(second->titleDisplay->text, "Birch");
    EXPECT_EQ(second->description->text, "Quick on the turns.");
    EXPECT_EQ(buttons[2]->Get<PlayerSelectButton>()->item(), nullptr) << "locked";
    EXPECT_EQ(buttons[1]->navigation.selectOnLeft.Get(), buttons[0].Get());
    EXPECT_EQ(buttons[1]->navigation.selectOnRight.Get(), buttons[2].Get());
    // Unlike the level map, this page was given no back button, so the first entry has nothing on
    // its left.
    EXPECT_EQ(buttons[0]->navigation.selectOnLeft.Get(), nullptr) << "the ends keep their own links";
}

}  // namespace

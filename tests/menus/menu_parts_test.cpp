/*
 * Checks the small parts that menus are made of: a modal, the exit button, web links and a list
 * that scrolls to the selected child. Each test builds just the objects it needs in an empty world
 * and calls the component directly. Two of them change state held by the application and not by
 * the world, which the fixture puts back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/exit_button.h"
#include "menus/level_select_button.h"
#include "menus/modal.h"
#include "menus/mouse_scroll.h"
#include "menus/url_open.h"
#include "platform/storage/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "support/world_fixture.h"

namespace {

using namespace Rampart;

class MenuPartsTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        Platform::Application::CancelQuit();
        // The opener set by the link test refers to a local variable of that test, so it must not
        // stay installed once the test is over.
        Platform::Application::SetUrlOpener({});
        WorldTest::TearDown();
    }
};

TEST_F(MenuPartsTest, AModalFindsItsGroupAndSwitchesItWithItsObject) {
    Platform::SceneObject* o = Make("Modal");
    auto* group = o->Add<Platform::CanvasGroup>();
    // Starts at the opposite of what Show should set, so the later check cannot pass by default.
    group->interactable = false;
    auto* modal = o->Add<Modal>();
    o->SetActive(false);
    modal->Show();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(modal->canvasGroup.Get(), group) << "the group of its own object";
    EXPECT_TRUE(group->interactable);
    modal->CloseModal();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(group->interactable);
}

TEST_F(MenuPartsTest, AnExitButtonNeverShowsAndQuitsWhenClicked) {
    Platform::SceneObject* o = Make("Exit");
    auto* exit = o->Add<ExitButton>();
    EXPECT_FALSE(o->activeSelf()) << "the game runs as an application";
    // The button has switched its object off by now; it is turned on by hand so that the press can
    // be tried.
    o->SetActive(true);
    exit->Press();
    EXPECT_TRUE(Platform::Application::quitRequested());
}

TEST_F(MenuPartsTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    // Takes the place of the real browser and notes which addresses get through. The file address
    // and the one with a space must not.
    Platform::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    auto* link = Make("Link")->Add<UrlOpen>();
    link->OpenUrl("https://example.org/rampart");
    link->OpenUrl("file:///etc/passwd");
    link->OpenUrl("https://example.org/a b");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rampart"}));
}

TEST_F(MenuPartsTest, SelectingAChildScrollsItsListToIt) {
    Platform::SceneObject* canvas = Make("Canvas");
    canvas->Add<Platform::Canvas>();
    Platform::SceneObject* viewObject = Make("View", canvas);
    auto* viewRect = viewObject->Add<Platform::RectTransform>();
    viewRect->SetSizeDelta({400, 200});
    auto* view = viewObject->Add<Platform::ScrollView>();
    Platform::SceneObject* content = Make("Content", viewObject);
    auto* contentRect = content->Add<Platform::RectTransform>();
    // The content is 2000 wide in a view of 400, which leaves 1600 to scroll; content that fitted
    // would have no position to measure.
    contentRect->SetSizeDelta({2000, 200});
    view->content = contentRect;
    view->vertical = false;
    auto* scroll = viewObject->Add<MouseScroll>();
    std::vector<LevelSelectButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        Platform::SceneObject* b = Make("Button", content);
        b->Add<Platform::RectTransform>();
        buttons.push_back(b->Add<LevelSelectButton>());
    }
    Frames(1);
    EXPECT_EQ(scroll->m_ScrollRect.Get(), view);
    scroll->SelectChild(buttons[2]);
    // The position is the child's index over the last index: 2 / 4 = 0.5.
    EXPECT_NEAR(view->normalizedPosition().x, 0.5f, 1e-4f) << "the third of five";
    // Leaves the last child out of the count, so the last index falls from 4 to 3: button 3 gives
    // 3 / 3 = 1 and button 1 gives 1 / 3.
    scroll->SetHasRightBuffer(true);  // the last child is padding, not a button
    scroll->SelectChild(buttons[3]);
    EXPECT_NEAR(view->normalizedPosition().x, 1.0f, 1e-4f);
    scroll->SelectChild(buttons[1]);
    EXPECT_NEAR(view->normalizedPosition().x, 1.0f / 3.0f, 1e-4f);
}

}  // namespace

/*
 * Checks when keyboard navigation takes the selection and when it gives it up. Keys start
 * navigating, a touch ends it, and while it lasts a newly shown page gets its first button
 * selected without a further key. Tests show and hide canvases, run frames, and read the event
 * system's selection after each step.
 */
#include <gtest/gtest.h>

#include "platform/services/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/navigation_focus.h"
#include "ui_fixture.h"

namespace Testing {
namespace {

using Platform::Button;
using Platform::KeyCode;

class NavigationFocusTest : public UiTest {
protected:
    // The second frame lets the key be seen released, so that two calls with the same key count as
    // two presses.
    void Key(KeyCode key) {
        input->Tap(key);
        Frames(2);
    }
};

TEST_F(NavigationFocusTest, KeysFindTheShownPagesFirstButtonAndPointersTakeOver) {
    auto* page = MakeCanvas("page");
    auto* hidden = MakeCanvas("hidden page", 5);
    // Its button is higher up and its canvas sorts in front, so it would win the first selection
    // if hidden pages counted.
    hidden->SetEnabled(false);
    Button* hiddenButton = MakeButton("hidden", hidden->sceneObject(), {300, 500, 100, 50});
    // A grid: a wide top button and two rows of two.
    Button* top = MakeButton("top", page->sceneObject(), {300, 450, 200, 60});
    Button* left1 = MakeButton("left 1", page->sceneObject(), {150, 300, 150, 60});
    Button* right1 = MakeButton("right 1", page->sceneObject(), {500, 300, 150, 60});
    Button* left2 = MakeButton("left 2", page->sceneObject(), {150, 150, 150, 60});
    Frames(1);
    EXPECT_EQ(events->selected(), nullptr) << "nothing is highlighted for a pointer player";

    Key(KeyCode::DownArrow);
    EXPECT_EQ(events->selected(), top) << "the first key selects the top-most shown button, and only that";
    // left 1 and right 1 are equally far to the side of top; the test expects the one made first.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(events->selected(), left1) << "the next row down before the row after it";
    Key(KeyCode::RightArrow);
    EXPECT_EQ(events->selected(), right1);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(events->selected(), top) << "the hidden page's button is never a step";

    page->SetEnabled(false);
    hidden->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(events->selected(), hiddenButton) << "a page that comes up has its first button at once";

    hidden->SetEnabled(false);
    page->SetEnabled(true);
    // Hits no button, so it is the touch itself that clears the selection.
    Tap({10, 10});
    Frames(1);
    EXPECT_EQ(events->selected(), nullptr) << "after a touch the pointer leads again";
    Platform::NavigationFocus::Offer(*left2);
    EXPECT_EQ(events->selected(), nullptr) << "an offer is taken only while navigating";
    // Starts navigating again, after which the same offer is taken at once, with no frame between.
    Key(KeyCode::LeftArrow);
    Platform::NavigationFocus::Offer(*left2);
    EXPECT_EQ(events->selected(), left2);
}

TEST_F(NavigationFocusTest, ButtonsBesideAnOnScreenStickKeepNoFocusButPagesInFrontDo) {
    auto* hud = MakeCanvas("hud", 10);
    MakeButton("hud button", hud->sceneObject(), {600, 500, 100, 60});
    // The stick on the button's own canvas is what keeps the arrow key from selecting the button.
    MakeRect("stick", hud->sceneObject(), {50, 50, 200, 200})->sceneObject()->Add<Platform::TouchJoystick>();
    Frames(1);
    Key(KeyCode::UpArrow);  // riding
    EXPECT_EQ(events->selected(), nullptr) << "the arrows ride; the HUD's button is not taken";
    // Its order of 20 puts it in front of the stick's 10, and the focus comes with the frame,
    // without another key.
    auto* endPage = MakeCanvas("end page", 20);
    Button* next = MakeButton("next", endPage->sceneObject(), {350, 250, 100, 60});
    Frames(1);
    EXPECT_EQ(events->selected(), next) << "a page in front of the stick gets the focus";
}

}  // namespace
}  // namespace Testing

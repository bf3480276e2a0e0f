/*
 * Drives the UI event system with simulated touches, mouse and keys, and checks which object is
 * hit, which clicks and drags follow and where the selection goes. A test builds canvases and
 * widgets with the fixture's helpers, changes settings or feeds input, runs frames so the input is
 * processed, then reads the hit object, a click counter or an event log. Raycasts are asked
 * straight after a setting changes, with no frame between. Click counters are not reset within a
 * test, so later expectations build on the taps before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

// Records the pointer events it is given, like a widget that reacts to drags.
class Recorder : public Component,
                 public IPointerTarget,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Compared as a whole list, so a missing, extra or swapped event fails the test.
    std::vector<std::string> events;
    bool takesPointers() const override { return true; }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        // The cast drops the fraction and y is left out; the drags sent here move by whole pixels
        // along x, so nothing is lost.
        events.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

using EventSystemTest = Testing::UiTest;

// (120, 120) lies in all three images, (50, 50) only in low and later. The steps then take away
// the current winner one at a time, so the next in line shows.
TEST_F(EventSystemTest, FrontMostElementIsHitAcrossCanvases) {
    auto* back = MakeCanvas("back", 0);
    auto* front = MakeCanvas("front", 5);
    auto* low = MakeImage("low", back->sceneObject(), {0, 0, 200, 200});
    auto* high = MakeImage("high", front->sceneObject(), {100, 100, 200, 200});
    auto* later = MakeImage("later", back->sceneObject(), {0, 0, 150, 150});
    const Vector2 overlap{120, 120};
    EXPECT_EQ(events->Raycast(overlap), high->sceneObject()) << "higher sorting order is in front";
    EXPECT_EQ(events->Raycast({50, 50}), later->sceneObject()) << "a later sibling is in front";

    // Below the back canvas's 0, so high now loses to later although its own settings are
    // unchanged.
    front->sortingOrder = -1;
    EXPECT_EQ(events->Raycast(overlap), later->sceneObject());
    front->sortingOrder = 0;
    EXPECT_EQ(events->Raycast(overlap), high->sceneObject()) << "equal orders: the canvas enabled later";

    // The image stays active but is skipped, and the hit falls through to the canvas behind.
    high->raycastTarget = false;
    EXPECT_EQ(events->Raycast(overlap), later->sceneObject());
    later->sceneObject()->SetActive(false);
    EXPECT_EQ(events->Raycast(overlap), low->sceneObject());
    // low was the last image that could still be hit, so switching off its canvas leaves nothing.
    back->SetEnabled(false);
    EXPECT_EQ(events->Raycast(overlap), nullptr) << "a disabled canvas hides everything under it";
    EXPECT_EQ(events->Raycast({700, 500}), nullptr);
}

// Without overriding, nested's 10 is ignored and inner sorts with root's 0, behind other's 1. With
// overriding, 10 beats 1.
TEST_F(EventSystemTest, NestedCanvasesSortWithTheirParentUnlessOverriding) {
    auto* root = MakeCanvas("root", 0);
    auto* other = MakeCanvas("other", 1);
    auto* nested = MakeCanvas("nested", 10, root->sceneObject());
    auto* inner = MakeImage("inner", nested->sceneObject(), {0, 0, 100, 100});
    auto* cover = MakeImage("cover", other->sceneObject(), {0, 0, 100, 100});
    EXPECT_EQ(events->Raycast({50, 50}), cover->sceneObject())
        << "the nested order counts only when overriding";
    nested->overrideSorting = true;
    EXPECT_EQ(events->Raycast({50, 50}), inner->sceneObject());
    // Overriding frees the nested canvas from its parent's order, not from its parent's
    // visibility: nested itself is still enabled here.
    root->SetEnabled(false);
    EXPECT_EQ(events->Raycast({50, 50}), cover->sceneObject()) << "hidden with its parent canvas";
}

// Both buttons cover the same square, so one tap at (50, 50) shows which canvas took it. The
// counters run behind/front 1/0, then 1/1, and must stay there for the last tap.
TEST_F(EventSystemTest, CanvasGroupsBlockOrPassPointers) {
    auto* back = MakeCanvas("back", 0);
    auto* front = MakeCanvas("front", 1);
    int behindClicks = 0, frontClicks = 0;
    MakeButton("behind", back->sceneObject(), {0, 0, 100, 100}, &behindClicks);
    auto* panel = MakeRect("panel", front->sceneObject(), {0, 0, 400, 400});
    auto* group = panel->sceneObject()->Add<CanvasGroup>();
    auto* button = MakeButton("front button", panel->sceneObject(), {0, 0, 100, 100}, &frontClicks);

    // Set on the panel, yet it reaches the button below it, as a group covers its descendants.
    group->blocksRaycasts = false;
    Tap({50, 50});
    EXPECT_EQ(behindClicks, 1) << "the group lets the pointer through";
    EXPECT_EQ(frontClicks, 0);

    // The nearer group cuts off the panel's setting, so the button can be hit again while the
    // panel's blocksRaycasts is still false.
    auto* own = button->sceneObject()->Add<CanvasGroup>();
    own->ignoreParentGroups = true;
    Tap({50, 50});
    EXPECT_EQ(frontClicks, 1) << "a group that ignores its parents blocks again";

    // The button's own group has to go first; while it ignored its parents, the panel's
    // interactable = false would not reach the button.
    Destroy(own);
    Frames(1);
    group->blocksRaycasts = true;
    group->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(frontClicks, 1) << "not interactable";
    EXPECT_EQ(behindClicks, 1) << "but it still blocks what lies behind";
    // The button's own flag was never changed; the answer comes from the panel's group.
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(EventSystemTest, PointerOverIsAnsweredPerTouchAndForTheMouse) {
    auto* canvas = MakeCanvas("canvas");
    MakeImage("panel", canvas->sceneObject(), {0, 0, 100, 100});
    input->TouchDown(0, {50, 50});
    // The argument is a finger id, not an index: with two touches down, 7 is valid and 3 is not.
    input->TouchDown(7, {300, 300});
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverUI(0));
    EXPECT_FALSE(events->IsPointerOverUI(7));
    EXPECT_FALSE(events->IsPointerOverUI(3)) << "no such finger";
    EXPECT_TRUE(events->IsPointerOverUI(-1)) << "the first touch moves the simulated mouse";

    // Finger 7 slides onto the panel in the same frame as finger 0 lifts from it, so both must be
    // reported at once.
    input->TouchMove(7, {20, 20});
    input->TouchUp(0);
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverUI(7));
    EXPECT_TRUE(events->IsPointerOverUI(0)) << "still reported in the frame it ends";
    input->TouchUp(7);
    Frames(2);
    EXPECT_FALSE(events->IsPointerOverUI(0));

    input->MoveMouse({60, 40});
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverUI());
    EXPECT_TRUE(events->IsPointerOverUI(-2)) << "mouse button ids ask about the mouse";
    // The pointer still rests at (60, 40) over the panel; only the missing mouse turns the answer
    // to false.
    input->SetMousePresent(false);
    Frames(1);
    EXPECT_FALSE(events->IsPointerOverUI());
}

// Button a spans x 0 to 100 and b spans 200 to 300, so x = 250 is on b and (500, 500) is on
// neither.
TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameWidget) {
    auto* canvas = MakeCanvas("canvas");
    int a = 0, b = 0;
    MakeButton("a", canvas->sceneObject(), {0, 0, 100, 100}, &a);
    MakeButton("b", canvas->sceneObject(), {200, 0, 100, 100}, &b);

    Tap({50, 50});
    EXPECT_EQ(a, 1);
    Touch(0, {50, 50});
    input->TouchMove(0, {250, 50});
    Lift(0);
    // The sum was 1 before this touch, so it catches a wrong click on either button.
    EXPECT_EQ(a + b, 1) << "pressed on one, released on the other";
    Touch(0, {500, 500});
    input->TouchMove(0, {250, 50});
    Lift(0);
    EXPECT_EQ(b, 0) << "released on it without having been pressed there";
    Touch(0, {50, 50});
    // Contrast with the scroll view test below: with no drag handler above the button, the press
    // is not taken away from it.
    input->TouchMove(0, {80, 60});  // past the drag threshold, but nothing takes drags
    Lift(0);
    EXPECT_EQ(a, 2) << "moving within the button still clicks";

    input->Click({50, 50}, 1);
    Frames(2);
    EXPECT_EQ(a, 2) << "the right button does not click";
    input->Click({50, 50});
    Frames(2);
    EXPECT_EQ(a, 3) << "the left button does";
}

// The button takes the press, but the drag looks further up the hierarchy and finds the scroll
// view, which then costs the button its click.
TEST_F(EventSystemTest, DraggingAwayToAScrollViewCancelsTheClick) {
    auto* canvas = MakeCanvas("canvas");
    auto* view = MakeRect("view", canvas->sceneObject(), {0, 0, 200, 200});
    auto* scroll = view->sceneObject()->Add<ScrollView>();
    scroll->horizontal = false;
    // Twice the view's height with its top flush (-200 + 400 = 200), which leaves 200 to scroll,
    // more than the drag uses.
    auto* content = MakeRect("content", view->sceneObject(), {0, -200, 200, 400});
    scroll->content = content;
    int clicks = 0;
    // Placed relative to the content: 250 - 200 puts it at y 50 to 150, under the presses at y
    // 100.
    MakeButton("item", content->sceneObject(), {0, 250, 200, 100}, &clicks);

    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    Touch(0, {100, 100});
    input->TouchMove(0, {100, 104});
    Frames(1);
    EXPECT_FALSE(scroll->isDragging()) << "below the drag threshold";
    // 46 above the last position, so the content ends at -200 + 46 = -154.
    input->TouchMove(0, {100, 150});
    Frames(1);
    EXPECT_TRUE(scroll->isDragging());
    Lift(0);
    EXPECT_EQ(clicks, 1) << "the scroll view took the drag";
    // Movement counts from where the drag began (104), not from the press.
    EXPECT_EQ(content->screenRect().y, -154.0f) << "the content moved up by the drag";
}

TEST_F(EventSystemTest, DragEventsComeInOrderToTheWidgetUnderThePress) {
    auto* canvas = MakeCanvas("canvas");
    auto* target =
        MakeRect("target", canvas->sceneObject(), {0, 0, 100, 100})->sceneObject()->Add<Recorder>();
    // Has no handlers of its own, so the events can reach the recorder only by climbing to the
    // parent.
    auto* child = MakeImage("label", target->sceneObject(), {10, 10, 20, 20});
    child->raycastTarget = true;

    Touch(0, {15, 15});  // on the child: handlers are found up the hierarchy
    // 5 pixels stay below the threshold and log nothing. The next move logs "begin" and its own
    // step, 40 - 20 = 20, without those 5.
    input->TouchMove(0, {20, 15});
    Frames(1);
    input->TouchMove(0, {40, 15});
    Frames(1);
    input->TouchMove(0, {70, 15});
    Frames(1);
    // Released at x = 70, off the child (10 to 30) but still on the target. The same widget took
    // press and drag, so the click survives, between "up" and "end".
    Lift(0);
    EXPECT_EQ(target->events,
              (std::vector<std::string>{"down", "begin", "drag 20", "drag 30", "up", "click", "end"}));
}

// The counter must stay 0 through four refused attempts: not interactable, disabled, and each half
// of a press made while not interactable.
TEST_F(EventSystemTest, DisabledAndNonInteractableWidgetsDoNotReact) {
    auto* canvas = MakeCanvas("canvas");
    int clicks = 0;
    auto* button = MakeButton("button", canvas->sceneObject(), {0, 0, 100, 100}, &clicks);

    button->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events->Raycast({50, 50})) << "it still takes the pointer";

    button->interactable = true;
    button->SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);

    button->SetEnabled(true);
    Touch(0, {50, 50});
    button->interactable = false;
    Lift(0);
    EXPECT_EQ(clicks, 0) << "made non-interactable while pressed";

    button->interactable = false;
    Touch(0, {50, 50});
    button->interactable = true;
    Lift(0);
    EXPECT_EQ(clicks, 0) << "the press came while it was not interactable";

    // Shows that the button works after all that, so the zeros above were refusals, and that no
    // earlier press is left over to count twice.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

// The item spans 50 to 150 and the mask 0 to 100: (75, 75) is in both, (125, 125) in the item
// alone.
TEST_F(EventSystemTest, MasksHideClippedContentFromPointers) {
    auto* canvas = MakeCanvas("canvas");
    auto* viewport = MakeRect("viewport", canvas->sceneObject(), {0, 0, 100, 100});
    viewport->sceneObject()->Add<RectMask>();
    auto* item = MakeImage("item", viewport->sceneObject(), {50, 50, 100, 100});
    EXPECT_EQ(events->Raycast({75, 75}), item->sceneObject());
    EXPECT_EQ(events->Raycast({125, 125}), nullptr) << "outside the mask";
}

TEST_F(EventSystemTest, ArrowKeysFollowNavigationAndReturnSubmits) {
    auto* canvas = MakeCanvas("canvas");
    int clicks[3] = {0, 0, 0};
    Button* buttons[3];
    for (int i = 0; i < 3; ++i)
        buttons[i] = MakeButton("b" + std::to_string(i), canvas->sceneObject(),
                                {static_cast<float>(i) * 150, 0, 100, 100}, &clicks[i]);
    // An arrow moves from the current selection, so the test needs a starting point.
    buttons[0]->Select();
    input->Tap(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(events->selected(), buttons[1]) << "automatic: the nearest to the right";

    buttons[1]->navigation.mode = NavigationMode::Explicit;
    // Points back to the left on purpose: the automatic choice to the right would be buttons[2],
    // so the two rules cannot be confused.
    buttons[1]->navigation.selectOnRight = buttons[0];
    input->Tap(KeyCode::RightArrow);
    Frames(2);  // the key is seen up, then down again
    EXPECT_EQ(events->selected(), buttons[0]) << "explicit links win";
    input->Tap(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(clicks[0], 1);

    // The row of buttons ends at y = 100, so this press lands on none of them.
    Tap({400, 400});
    EXPECT_EQ(events->selected(), nullptr) << "pressing elsewhere drops the selection";
}

}  // namespace

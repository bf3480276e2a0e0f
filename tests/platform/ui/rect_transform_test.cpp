/*
 * Checks how a rectangle's anchors, pivot, offsets and size turn into a place on screen, and back.
 * The fixture puts a panel of known size on a canvas; tests add children, set layout values or
 * move the transform, and compare the resulting screen rectangles and hit tests. No frames are run
 * in between, so a value read must already reflect the setter just called. The sums rest on the
 * panel's edges (x 100 to 500, y 50 to 250) and its centre (300, 150).
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

// Compares with a small tolerance because the values go through float arithmetic. A failure is
// reported at these lines, so a caller in a loop needs `what` to tell the case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class RectTransformTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("canvas");
        // A 400 x 200 panel with its lower-left corner at (100, 50) on the 800 x 600 screen.
        panel = MakeRect("panel", canvas->sceneObject(), Rect(100, 50, 400, 200));
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

// The size is the span between the anchors plus sizeDelta, and the pivot lies anchoredPosition
// away from its own share of that span. For the upper right case: anchor (500, 250), pivot at
// (490, 245), and 40 x 20 down and left of it gives (450, 225).
struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // on screen
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    const std::vector<AnchorCase> cases = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        {"upper-right, pivot in its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
        {"stretched with a 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        {"pivot moves the rectangle",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {40, 20},
         {300, 130, 40, 20}},
        {"anchors a quarter apart",
         {0.25f, 0},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {200, 50, 200, 100}},
    };
    for (const AnchorCase& c : cases) {
        auto* child = Make(c.what, panel->sceneObject())->Add<RectTransform>();
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(child->screenRect(), c.expected, c.what);
        EXPECT_TRUE(child->ContainsScreenPoint(c.expected.center())) << c.what;
        // One pixel past the upper-right corner, which catches a hit area that is too large.
        EXPECT_FALSE(child->ContainsScreenPoint(c.expected.max() + Vector2(1, 1))) << c.what;
    }
}

// Measured from the matching panel corners: left 100 + 10, bottom 50 + 20, width 400 - 10 - 30.
// sizeDelta is offsetMax less offsetMin, -30 - 10 = -40.
TEST_F(RectTransformTest, OffsetsEditTheCornersRelativeToTheAnchors) {
    auto* child = Make("child", panel->sceneObject())->Add<RectTransform>();
    child->SetAnchors({0, 0}, {1, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectRect(child->screenRect(), {110, 70, 360, 140});
    EXPECT_EQ(child->sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
    // Sets the final size, so sizeDelta takes up the difference to the 400 x 200 anchor span.
    child->SetSize({100, 50});
    EXPECT_EQ(child->size(), Vector2(100, 50));
    EXPECT_EQ(child->sizeDelta(), Vector2(-300, -150));
}

// The two positions follow each other in both directions. Anchors and pivot are left at their
// defaults, which are central, so the pivot at (150, 100) makes the lower-left corner (130, 90).
TEST_F(RectTransformTest, MovingTheTransformIsAdoptedIntoTheAnchoredPosition) {
    auto* child = Make("child", panel->sceneObject())->Add<RectTransform>();
    child->SetSizeDelta({40, 20});
    // World positions on a screen-space canvas are pixels: put the pivot at (150, 100).
    child->transform()->SetPosition({150, 100, 0});
    EXPECT_EQ(child->anchoredPosition(), Vector2(-150, -50)) << "relative to the panel's centre (300, 150)";
    ExpectRect(child->screenRect(), {130, 90, 40, 20});
    child->SetAnchoredPosition({0, 0});
    EXPECT_EQ(child->transform()->position(), Vector3(300, 150, 0));
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceUntilAnchorsChange) {
    auto* icon = MakeRect("icon", canvas->sceneObject(), Rect(120, 60, 20, 20));
    // The flag keeps the world position, so the icon must not jump although it is now measured
    // from the panel.
    icon->transform()->SetParent(panel->transform(), true);
    ExpectRect(icon->screenRect(), {120, 60, 20, 20});
    // Pinned to the panel's lower-left corner, moving both anchors by a fraction of its width.
    icon->SetAnchoredPosition({0, 0});
    ExpectRect(icon->screenRect(), {100, 50, 20, 20});
    // The anchored position stays (0, 0), so the icon moves with its anchors: a quarter of 400 is
    // 100 to the right.
    icon->SetAnchors({0.25f, 0}, {0.25f, 0});
    ExpectRect(icon->screenRect(), {200, 50, 20, 20});
}

TEST_F(RectTransformTest, CanvasFollowsTheScreenAndItsScale) {
    auto* corner = Make("corner", canvas->sceneObject())->Add<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({50, 50});
    ExpectRect(corner->screenRect(), {750, 550, 50, 50});
    Screen::SetResolution(1000, 700);
    ExpectRect(corner->screenRect(), {950, 650, 50, 50}, "still in the corner");
    // The canvas shrinks to 1000 / 2 by 700 / 2 units, and 50 units now cover 100 pixels.
    canvas->SetScaleFactor(2.0f);
    EXPECT_EQ(canvas->size(), Vector2(500, 350));
    ExpectRect(corner->screenRect(), {900, 600, 100, 100}, "a canvas unit is two pixels");
}

TEST_F(RectTransformTest, RotatedAndScaledElementsHitWhereTheyAre) {
    auto* bar = MakeRect("bar", canvas->sceneObject(), Rect(400, 300, 100, 10));
    bar->SetPivot({0, 0.5f});
    // Set after the pivot so that the left end's middle, about which the bar turns, is at (400,
    // 300).
    bar->SetAnchoredPosition({400, 300});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now pointing up from (400, 300)
    EXPECT_TRUE(bar->ContainsScreenPoint({400, 380}));
    // Inside the bar as it lay before the turn, so a hit test that ignored the rotation would fail
    // here.
    EXPECT_FALSE(bar->ContainsScreenPoint({480, 300}));
    // With no width there is no way back from screen to local coordinates; even the pivot's own
    // point must then give a plain no.
    bar->transform()->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(bar->ContainsScreenPoint({400, 300})) << "scaled to nothing";
}

TEST_F(RectTransformTest, NonFiniteValuesAreRefused) {
    // One bad component refuses the whole value: had the valid 0 been taken, the panel would have
    // dropped from y = 50.
    panel->SetAnchoredPosition({NAN, 0});
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "anchoredPosition must be finite"));
    ExpectRect(panel->screenRect(), {100, 50, 400, 200});
}

}  // namespace

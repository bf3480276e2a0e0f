/*
 * Checks where row, column and grid layouts put their children and when they do it. The fixture
 * makes a fixed box, a test adds one layout group and plain children to it, and the children's
 * upper-left corners on screen are compared with sums worked out from the box. Most tests force
 * the canvases to update after changing settings; the last one leaves that to the ordinary frame.
 * Corners are read afresh after every update, as the returned list is a snapshot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_group.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

class LayoutGroupTest : public Testing::UiTest {
protected:
    // The base fixture is set up before its helpers are used to build the canvas and box.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("canvas");
        // A 300 x 200 box at (100, 100): its top edge is at y = 300.
        box = MakeRect("box", canvas->sceneObject(), Rect(100, 100, 300, 200));
    }
    // Children are laid out in the order made here. They get a size but no position, which is left
    // to the group.
    std::vector<RectTransform*> Children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            auto* c = Make("c" + std::to_string(i), box->sceneObject())->Add<RectTransform>();
            c->SetSizeDelta(size);
            out.push_back(c);
        }
        return out;
    }
    static std::vector<Vector2> Corners(const std::vector<RectTransform*>& children) {
        std::vector<Vector2> out;
        for (auto* c : children) {
            const Rect r = c->screenRect();
            // Screen y grows upwards, so the top edge is yMax; layouts fill from the top, which
            // makes this the corner to compare.
            out.push_back({r.x, r.yMax()});  // upper-left corner
        }
        return out;
    }
    Canvas* canvas = nullptr;
    RectTransform* box = nullptr;
};

// The row starts at 100 + 10 and its top is 300 - 5. Each child moves the next by its own width
// plus the gap: 110 + 40 + 20 = 170, then 170 + 60 + 20 = 250.
TEST_F(LayoutGroupTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* row = box->sceneObject()->Add<HorizontalLayoutGroup>();
    row->padding = {10, 10, 5, 5};
    row->spacing = 20;
    auto children = Children(3, {40, 30});
    children[1]->SetSizeDelta({60, 50});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Corners(children), (std::vector<Vector2>{{110, 295}, {170, 295}, {250, 295}}));

    // Half of the 100 moves the row from 110 to 160. Upwards, the middle of the padded box is y =
    // 200, so the 30 and 50 high children have their tops at 215 and 225.
    row->childAlignment = Alignment::MiddleCenter;  // room 280 - 180 = 100 split both sides
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Corners(children), (std::vector<Vector2>{{160, 215}, {220, 225}, {300, 215}}));
}

TEST_F(LayoutGroupTest, ControlledAndExpandedChildren) {
    auto* column = box->sceneObject()->Add<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlHeight = true;
    column->childControlWidth = true;
    auto children = Children(2, {40, 30});
    Canvas::ForceUpdateCanvases();
    // Room 200 less one gap, shared: 95 each; full width.
    EXPECT_EQ(children[0]->size(), Vector2(300, 95));
    EXPECT_EQ(Corners(children), (std::vector<Vector2>{{100, 300}, {100, 195}}));

    column->childControlHeight = false;
    column->childForceExpandHeight = true;
    column->childAlignment = Alignment::MiddleLeft;
    // Controlling the height has overwritten the children's sizes with 95; they need their 30 back
    // for the slots to have room to spare.
    for (auto* c : children)
        c->SetSizeDelta({40, 30});
    Canvas::ForceUpdateCanvases();
    // 200 - 70 = 130 spread over two slots of 95, each child centred in its slot.
    EXPECT_EQ(Corners(children), (std::vector<Vector2>{{100, 267.5f}, {100, 162.5f}}));
}

TEST_F(LayoutGroupTest, GridFillsRowsFromItsStartCornerAndSkipsInactiveChildren) {
    auto* grid = box->sceneObject()->Add<GridLayoutGroup>();
    grid->cellSize = {90, 40};
    grid->spacing = {15, 10};
    // A size unlike the cell's, so that 90 x 40 can only have come from the grid.
    auto children = Children(5, {1, 1});
    // Takes no cell: the fourth child moves up into the third one. Its {0, 0} below is a filler
    // that the loop skips.
    children[2]->sceneObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Three 90-wide cells with 15 gaps fit in 300.
    const std::vector<Vector2> expected = {{100, 300}, {205, 300}, {0, 0}, {310, 300}, {100, 250}};
    for (std::size_t i : {0u, 1u, 3u, 4u})
        EXPECT_EQ(Corners(children)[i], expected[i]) << i;
    EXPECT_EQ(children[0]->size(), Vector2(90, 40));

    // Two columns are 90 + 15 + 90 wide and still sit at the box's upper left, at x 100 and 205
    // with tops at 300 and 250. Filling from the lower right puts the last child at the upper
    // left.
    grid->startCorner = GridCorner::LowerRight;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    Canvas::ForceUpdateCanvases();
    // Two columns, two rows, filled from the lower right: the first child sits there.
    EXPECT_EQ(Corners(children)[0], Vector2(205, 250));
    EXPECT_EQ(Corners(children)[4], Vector2(100, 300));
}

// No forced update here: a single frame must notice each kind of change by itself.
TEST_F(LayoutGroupTest, EachFrameReappliesWhatChanged) {
    auto* row = box->sceneObject()->Add<HorizontalLayoutGroup>();
    auto children = Children(2, {50, 50});
    Frames(1);
    EXPECT_EQ(Corners(children)[1], Vector2(150, 300));

    row->spacing = 10;  // a setting
    Frames(1);
    EXPECT_EQ(Corners(children)[1], Vector2(160, 300));
    children[0]->SetSizeDelta({20, 50});  // a child's size
    Frames(1);
    EXPECT_EQ(Corners(children)[1], Vector2(130, 300));
    children[0]->sceneObject()->SetActive(false);  // a child leaving
    Frames(1);
    EXPECT_EQ(Corners(children)[1], Vector2(100, 300));
    // The returning child now comes second: 100 + 50 + 10 = 160.
    children[1]->transform()->SetAsFirstSibling();  // the order
    children[0]->sceneObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Corners(children)[0], Vector2(160, 300));
    box->SetSizeDelta({100, 200});  // its own size, with the children aligned to the right
    row->childAlignment = Alignment::UpperRight;
    Frames(1);
    EXPECT_EQ(Corners(children)[0], Vector2(180, 300)) << "20 to spare, then 50 and a 10 gap";
}

}  // namespace

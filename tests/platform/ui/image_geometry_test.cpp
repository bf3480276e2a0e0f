// The shapes images are drawn with: fills, fitted pictures, nine slices and tiles, in fractions of
// the image's rectangle.

#include "platform/ui/image_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::Alignment;
using Platform::FillStyle;
using Platform::Rect;
using Platform::Vector2;

// One fill setting with sample points that must be covered or left empty. Points are fractions of
// the rectangle with y upwards, so (0.75, 0.75) is in the upper right quarter.
struct FillCase {
    const char* what;
    FillStyle style;
    // For a full circle, the direction the sweep starts from; for half and quarter turns, the side
    // or corner it turns about; for straight fills, the edge it grows from, or the middle for
    // growth both ways.
    Alignment start;
    bool clockwise;
    // A share of the style's whole range, not of a circle: 0.5 of Sweep180 is 90 degrees, 0.5 of
    // Sweep90 is 45.
    float amount;
    std::vector<Vector2> inside;
    // Either list may be empty, as for a full turn, where no point is left out.
    std::vector<Vector2> outside;
};

// Half a half turn about the bottom, clockwise, starts at the left and stops pointing straight up,
// so (0.25, 0.5) is filled and (0.75, 0.5) is not. Half from the middle outwards covers y 0.25 to
// 0.75, so 0.7 is in and 0.9 is out.
TEST(ImageGeometryTest, FillsCoverTheirShareFromTheirStart) {
    const std::vector<FillCase> cases = {
        {"a quarter turn clockwise from twelve o'clock",
         FillStyle::Sweep360,
         Alignment::UpperCenter,
         true,
         0.25f,
         {{0.75f, 0.75f}, {0.55f, 0.95f}, {0.95f, 0.55f}},
         {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.25f}}},
        {"a quarter turn anticlockwise",
         FillStyle::Sweep360,
         Alignment::UpperCenter,
         false,
         0.25f,
         {{0.25f, 0.75f}},
         {{0.75f, 0.75f}, {0.25f, 0.25f}}},
        {"three quarters from three o'clock, clockwise",
         FillStyle::Sweep360,
         Alignment::MiddleRight,
         true,
         0.75f,
         {{0.75f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.75f}},
         {{0.75f, 0.75f}}},
        {"a full turn",
         FillStyle::Sweep360,
         Alignment::UpperCenter,
         true,
         1.0f,
         {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}},
         {}},
        {"nothing",
         FillStyle::Sweep360,
         Alignment::UpperCenter,
         true,
         0.0f,
         {},
         {{0.5f, 0.5f}, {0.75f, 0.75f}}},
        {"half a half turn about the bottom, clockwise",
         FillStyle::Sweep180,
         Alignment::LowerCenter,
         true,
         0.5f,
         {{0.25f, 0.5f}},
         {{0.75f, 0.5f}}},
        {"half a half turn about the left side, anticlockwise",
         FillStyle::Sweep180,
         Alignment::MiddleLeft,
         false,
         0.5f,
         {{0.5f, 0.25f}},
         {{0.5f, 0.75f}}},
        {"half a quarter turn about the lower left, clockwise",
         FillStyle::Sweep90,
         Alignment::LowerLeft,
         true,
         0.5f,
         {{0.2f, 0.8f}},
         {{0.8f, 0.2f}}},
        {"a third from the right",
         FillStyle::Horizontal,
         Alignment::MiddleRight,
         true,
         0.3f,
         {{0.9f, 0.5f}},
         {{0.5f, 0.5f}, {0.1f, 0.5f}}},
        {"half from the top",
         FillStyle::Vertical,
         Alignment::UpperCenter,
         true,
         0.5f,
         {{0.5f, 0.75f}},
         {{0.5f, 0.25f}}},
        {"half from the middle outwards",
         FillStyle::Vertical,
         Alignment::MiddleCenter,
         true,
         0.5f,
         {{0.5f, 0.5f}, {0.5f, 0.7f}},
         {{0.5f, 0.1f}, {0.5f, 0.9f}}},
    };
    for (const FillCase& c : cases) {
        const Platform::FillArea area = Platform::FilledArea(c.style, c.start, c.clockwise, c.amount);
        for (const Vector2& p : c.inside)
            EXPECT_TRUE(area.Contains(p)) << c.what << ": (" << p.x << ", " << p.y << ") should be filled";
        for (const Vector2& p : c.outside)
            EXPECT_FALSE(area.Contains(p)) << c.what << ": (" << p.x << ", " << p.y << ") should be empty";
        // The outline must stay within the rectangle: a sweep followed by angle alone could put
        // corners beyond the edges and draw outside the image. Only the first count points belong
        // to it.
        for (int i = 0; i < area.count; ++i) {
            EXPECT_GE(area.points[i].x, 0.0f) << c.what;
            EXPECT_LE(area.points[i].x, 1.0f) << c.what;
            EXPECT_GE(area.points[i].y, 0.0f) << c.what;
            EXPECT_LE(area.points[i].y, 1.0f) << c.what;
        }
    }
}

TEST(ImageGeometryTest, FittedPicturesAreCentredInsideTheRectangle) {
    // A picture twice as wide as high is 200 x 100 here: full width, half the height, and (1 -
    // 0.5) / 2 = 0.25 left below it.
    EXPECT_EQ(Platform::FitAspect({200, 200}, 2.0f), Rect(0.0f, 0.25f, 1.0f, 0.5f));
    // A square picture is limited by the height of 100, which is a quarter of the width, with
    // 0.375 free on each side.
    EXPECT_EQ(Platform::FitAspect({400, 100}, 1.0f), Rect(0.375f, 0.0f, 0.25f, 1.0f));
    // A flat colour has no proportions: the whole rectangle.
    EXPECT_EQ(Platform::FitAspect({400, 100}, 0.0f), Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

// area is in fractions of the rectangle and picture in fractions of the source image, so one 10
// wide edge is 10/200 in the first and 10/30 in the second.
TEST(ImageGeometryTest, SliceEdgesKeepTheirSizeAndShrinkWhenTheyDoNotFit) {
    // Reused by both calls; the returned count tells how many entries from the front belong to the
    // latest one.
    std::array<Platform::ImagePiece, 9> pieces;
    ASSERT_EQ(Platform::SlicePieces({200, 100}, {30, 30}, {10, 10, 10, 10}, pieces), 9);
    const Platform::ImagePiece& corner = pieces[0];
    EXPECT_NEAR(corner.area.width, 10.0f / 200.0f, 1e-6f);
    EXPECT_NEAR(corner.area.height, 10.0f / 100.0f, 1e-6f);
    EXPECT_NEAR(corner.picture.width, 1.0f / 3.0f, 1e-6f);
    // Pieces come row by row, so index 4 is the centre of the three by three. It stretches over
    // what the edges leave: 10/200 to 190/200 of the area, 10/30 to 20/30 of the picture.
    const Platform::ImagePiece& middle = pieces[4];
    EXPECT_NEAR(middle.area.x, 0.05f, 1e-6f);
    EXPECT_NEAR(middle.area.xMax(), 0.95f, 1e-6f);
    EXPECT_NEAR(middle.picture.x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(middle.picture.xMax(), 2.0f / 3.0f, 1e-6f);

    // Edges of 10 + 10 in a rectangle 10 wide take half each; the middle column is gone.
    ASSERT_EQ(Platform::SlicePieces({10, 100}, {30, 30}, {10, 10, 10, 10}, pieces), 6);
    EXPECT_NEAR(pieces[0].area.width, 0.5f, 1e-6f);
    // With the middle column left out, a row has two pieces and index 1 is the right edge; three
    // rows of two make the 6.
    EXPECT_NEAR(pieces[1].area.x, 0.5f, 1e-6f);
}

TEST(ImageGeometryTest, TilesRepeatAtTheirSizeAndCutTheLastRowAndColumn) {
    std::vector<Platform::ImagePiece> tiles;
    // 100 / 40 = 2.5 gives three columns and 30 / 20 = 1.5 gives two rows, counting the cut ones.
    Platform::ForEachTile({100, 30}, {40, 20}, [&](const Platform::ImagePiece& p) { tiles.push_back(p); });
    ASSERT_EQ(tiles.size(), 6u);  // three columns, two rows
    // The second tile of the first row: it starts at 40/100 and is 20/30 high, uncut, so it shows
    // the whole picture.
    EXPECT_EQ(tiles[1].area, Rect(0.4f, 0.0f, 0.4f, 20.0f / 30.0f));
    EXPECT_EQ(tiles[1].picture, Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // The cut corner tile shows the matching part of the picture.
    EXPECT_NEAR(tiles[5].area.width, 0.2f, 1e-6f);
    // 20 of its 40 units fit across and 10 of its 20 upwards, hence half the picture both ways.
    EXPECT_NEAR(tiles[5].picture.width, 0.5f, 1e-6f);
    EXPECT_NEAR(tiles[5].picture.height, 0.5f, 1e-6f);

    // Tiny tiles grow so that a side never takes more than the cap.
    int count = 0;
    // Uncapped, this would be 1000 / 0.5 = 2000 tiles a side, four million calls.
    Platform::ForEachTile({1000, 1000}, {0.5f, 0.5f}, [&](const Platform::ImagePiece&) { ++count; });
    EXPECT_EQ(count, Platform::k_MaxTilesPerSide * Platform::k_MaxTilesPerSide);
}

}  // namespace

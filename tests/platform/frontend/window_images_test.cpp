// The window draws images' fills and pictures, and world-space canvases through the camera.

#include <gtest/gtest.h>

#include <array>

#include <cstdint>
#include <vector>

#include "platform/frontend/window_fixture.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Vector3;

// Draws images and world-space canvases in a real window and judges the result by the share of red
// or blue pixels around chosen points. Each test builds its objects under a canvas, calls Frame to
// step, draw and capture, then samples the capture in screen coordinates with the origin at the
// lower left. Paint makes the test textures, and Picture wraps them in the fixture's one sprite.
// Sample points lie well inside or outside the expected shapes, so blended edge pixels do not
// decide a test. The click test also sends mouse events through the window to a button on a world
// canvas.
bool Bluish(const Color& c) {
    return c.b > 0.5f && c.b > c.r * 2.0f && c.b > c.g * 1.5f;
}

// Pixels given in code, rows top first: each pixel's colour from its column and row.
template <class F>
std::vector<uint8_t> Paint(int width, int height, F&& colour) {
    // Four bytes per pixel, with the fraction cut off: 0.9 becomes 229. Channels have to stay
    // within 0 to 1 to fit a byte.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = colour(x, y);
            for (float v : {c.r, c.g, c.b, c.a})
                rgba.push_back(static_cast<uint8_t>(v * 255.0f));
        }
    return rgba;
}

// `canvas` is the default parent for MakeImage and stays null when no window could be opened.
class WindowImagesTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or failed assertion in the base SetUp returns from that function only, so this
        // one has to stop by itself before using the world.
        if (!window) return;
        world->System<Platform::EventSystem>();
        canvas = Make("Canvas")->Add<Platform::Canvas>();
    }
    // With anchors and pivot at the parent's lower left corner, the rectangle's minimum is the
    // position itself: Rect(40, 40, 160, 20) covers x 40 to 200 and y 40 to 60. Given another
    // parent, the numbers count from that parent's corner.
    Platform::Image* MakeImage(const Rect& r, Platform::SceneObject* parent = nullptr) {
        auto* t = Make("Image", parent ? parent : canvas->sceneObject())->Add<Platform::RectTransform>();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetSizeDelta(r.size());
        t->SetAnchoredPosition(r.min());
        return t->sceneObject()->Add<Platform::Image>();
    }
    // A sprite showing the whole of a texture.
    Platform::Ref<Platform::Sprite> Picture(Platform::Texture& texture) {
        // There is one sprite for the whole fixture, so a second call changes the picture of
        // images that already use it. The texture belongs to the caller and must last while frames
        // are drawn with it.
        sprite.texture = Platform::Ref<Platform::Texture>(&texture);
        return Platform::Ref<Platform::Sprite>(&sprite);
    }

    Platform::Canvas* canvas = nullptr;
    Platform::Sprite sprite{"picture"};
};

TEST_F(WindowImagesTest, AQuarterSweepCoversOneQuadrantAndNotTheOthers) {
    // The centre is (300, 180). Samples 50 away with a half-width of 20 stay 30 to 70 from both
    // axes, clear of the quadrant borders and inside the 100-pixel half size.
    const Rect r(200, 80, 200, 200);
    auto* ring = MakeImage(r);
    ring->color = Color(0.9f, 0.1f, 0.1f, 1.0f);
    ring->imageType = Platform::ImageType::Filled;
    ring->fillStyle = Platform::FillStyle::Sweep360;
    ring->fillStart = Platform::Alignment::UpperCenter;
    ring->SetFillAmount(0.25f);
    Frame();
    const Vector2 c = r.center();
    EXPECT_GT(Share({c.x + 50, c.y + 50}, 20, Testing::Reddish), 0.95) << "the upper right quadrant";
    EXPECT_LT(Share({c.x - 50, c.y - 50}, 20, Testing::Reddish), 0.02) << "the opposite one";
    EXPECT_LT(Share({c.x - 50, c.y + 50}, 20, Testing::Reddish), 0.02);
    EXPECT_LT(Share({c.x + 50, c.y - 50}, 20, Testing::Reddish), 0.02);

    // Only the direction changes; the start at the top and the quarter amount stay, so the fill
    // moves to the mirrored quadrant.
    ring->sweepClockwise = false;
    Frame();
    EXPECT_GT(Share({c.x - 50, c.y + 50}, 20, Testing::Reddish), 0.95) << "anticlockwise: the upper left";
    EXPECT_LT(Share({c.x + 50, c.y + 50}, 20, Testing::Reddish), 0.02);
}

TEST_F(WindowImagesTest, PicturesTileSliceAndKeepTheirProportions) {
    // 40 x 20: red left half, blue right half. Tiled over 160 units it shows two periods.
    Platform::Texture stripes("stripes", 40, 20);
    stripes.pixels = Paint(40, 20, [](int x, int) {
        return x < 20 ? Color(0.9f, 0.1f, 0.1f, 1.0f) : Color(0.1f, 0.1f, 0.9f, 1.0f);
    });
    auto* tiled = MakeImage(Rect(40, 40, 160, 20));
    tiled->sprite = Picture(stripes);
    tiled->imageType = Platform::ImageType::Tiled;
    Frame();
    for (int period = 0; period < 2; ++period) {
        // Samples fall in the middle of each half: red at x 50 and 90, blue at 70 and 110.
        const float x = 40.0f + 40.0f * static_cast<float>(period);
        EXPECT_GT(Share({x + 10, 50}, 4, Testing::Reddish), 0.95) << "period " << period;
        EXPECT_GT(Share({x + 30, 50}, 4, Bluish), 0.95) << "period " << period;
    }

    // preserveAspect fits the 2:1 picture into a square: a band across the middle, empty above
    // and below.
    tiled->sceneObject()->SetActive(false);
    // Fitted, the picture is 200 wide and 100 high, filling y 130 to 230 with the colours meeting
    // at x 340. The edge samples at y 95 and 265 lie outside that band.
    auto* fitted = MakeImage(Rect(240, 80, 200, 200));
    fitted->sprite = Picture(stripes);
    fitted->preserveAspect = true;
    Frame();
    EXPECT_GT(Share({290, 180}, 8, Testing::Reddish), 0.95);
    EXPECT_GT(Share({390, 180}, 8, Bluish), 0.95);
    for (const Vector2 edge : {Vector2(290, 95), Vector2(390, 265)}) {
        EXPECT_LT(Share(edge, 8, Testing::Reddish), 0.02);
        EXPECT_LT(Share(edge, 8, Bluish), 0.02);
    }
    // The same point below the band must turn red once the picture fills the whole square.
    fitted->preserveAspect = false;
    Frame();
    EXPECT_GT(Share({290, 95}, 8, Testing::Reddish), 0.95) << "stretched without it";
}

TEST_F(WindowImagesTest, SlicedPicturesKeepTheirEdgesAtPixelSize) {
    // 30 x 30: a 10-pixel blue frame round a red middle.
    Platform::Texture frame("frame", 30, 30);
    frame.pixels = Paint(30, 30, [](int x, int y) {
        const bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
        return edge ? Color(0.1f, 0.1f, 0.9f, 1.0f) : Color(0.9f, 0.1f, 0.1f, 1.0f);
    });
    // Ten pixels on each side, matching the frame painted above. It is set on the shared sprite,
    // which Picture then hands to the panel.
    sprite.slice = {10, 10, 10, 10};
    auto* panel = MakeImage(Rect(100, 60, 300, 200));
    panel->sprite = Picture(frame);
    panel->imageType = Platform::ImageType::Sliced;
    Frame();
    EXPECT_GT(Share({104, 160}, 2, Bluish), 0.95) << "the left edge";
    EXPECT_GT(Share({250, 255}, 2, Bluish), 0.95) << "the top edge";
    // Stretched, the frame would be a third of the panel wide; sliced it stays 10 pixels.
    EXPECT_GT(Share({130, 160}, 6, Testing::Reddish), 0.95);
    // Stretched, the bottom frame would reach about y 127 and cover this sample at y 84 to 96;
    // sliced, it ends at 70.
    EXPECT_GT(Share({250, 90}, 6, Testing::Reddish), 0.95);
}

TEST_F(WindowImagesTest, WorldCanvasIsDrawnWhereTheCameraSeesItAndTakesClicks) {
    auto* camera = MakeCamera({0, 1, -10}, {0, 1, 0});
    auto* plate = Make("Plate")->Add<Platform::Canvas>();
    plate->SetRenderMode(Platform::CanvasRenderMode::WorldSpace);
    auto* r = plate->sceneObject()->Add<Platform::RectTransform>();
    // At a scale of 0.01 the 200 x 100 plate is 2 x 1 world units about (1.5, 1), so x runs from
    // 0.5 to 2.5 and y from 0.5 to 1.5. The corner point (2.4, 1.4) below lies just inside.
    r->SetSizeDelta({200, 100});
    r->SetAnchoredPosition({1.5f, 1.0f});
    plate->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* panel = MakeImage(Rect(0, 0, 200, 100), plate->sceneObject());
    panel->color = Color(0.9f, 0.1f, 0.1f, 1.0f);
    int clicks = 0;
    auto* button = panel->sceneObject()->Add<Platform::Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    Frame();
    const Vector2 centre(camera->WorldToScreenPoint({1.5f, 1.0f, 0.0f}));
    const Vector2 corner(camera->WorldToScreenPoint({2.4f, 1.4f, 0.0f}));
    ASSERT_GT(centre.x, kWidth / 2 + 20);  // right of the middle, as placed
    EXPECT_GT(Share(centre, 6, Testing::Reddish), 0.95);
    EXPECT_GT(Share(corner, 2, Testing::Reddish), 0.9);
    EXPECT_LT(Share({centre.x, centre.y + 60}, 6, Testing::Reddish), 0.02) << "above the plate";
    EXPECT_LT(Share({kWidth / 2.0f - 60, centre.y}, 6, Testing::Reddish), 0.02) << "left of it";

    // A click on the plate presses its button; one beside it does not.
    for (const Vector2 p : {centre, Vector2(centre.x, centre.y + 60)}) {
        // The pointer moves first so that the press lands at `p`, and press and release each get a
        // frame of their own. The second round, 60 pixels above the plate, must leave the count at
        // one.
        Push(MouseEvent(SDL_MOUSEMOTION, p));
        Push(MouseEvent(SDL_MOUSEBUTTONDOWN, p));
        Frame();
        Push(MouseEvent(SDL_MOUSEBUTTONUP, p));
        Frame();
    }
    EXPECT_EQ(clicks, 1);

    // Turned away, the camera has the plate behind it: nothing drawn anywhere (two frames, as
    // drawing places the camera between the last two steps).
    camera->transform()->LookAt({0, 1, -20});
    Frame();
    Frame();
    // A half-width of 179 takes in nearly the full window height and the middle of its width.
    EXPECT_LT(Share({kWidth / 2.0f, kHeight / 2.0f}, kHeight / 2 - 1, Testing::Reddish), 0.001);
}

TEST_F(WindowImagesTest, WorldCanvasesFartherThanTheirLayersCullDistanceAreNotDrawn) {
    auto* camera = MakeCamera({0, 1, -10}, {0, 1, 0});
    auto* plate = Make("Plate")->Add<Platform::Canvas>();
    // The layer is the index into the distances set below, so the limit has to go in element 5.
    plate->sceneObject()->layer = 5;
    plate->SetRenderMode(Platform::CanvasRenderMode::WorldSpace);
    auto* r = plate->sceneObject()->Add<Platform::RectTransform>();
    r->SetSizeDelta({200, 100});
    r->SetAnchoredPosition({0.0f, 1.0f});
    plate->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    MakeImage(Rect(0, 0, 200, 100), plate->sceneObject())->color = Color(0.9f, 0.1f, 0.1f, 1.0f);
    // The camera does not move in this test, so one projected point serves both limits.
    const Vector2 centre(camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f}));
    // Ten metres away: drawn within a twelve-metre limit for its layer, not within eight.
    for (const float limit : {12.0f, 8.0f}) {
        SCOPED_TRACE(limit);
        std::array<float, 32> distances{};
        distances[5] = limit;
        camera->SetLayerCullDistances(distances);
        Frame();
        if (limit > 10.0f)
            EXPECT_GT(Share(centre, 6, Testing::Reddish), 0.95);
        else
            EXPECT_LT(Share(centre, 6, Testing::Reddish), 0.02);
    }
}

}  // namespace

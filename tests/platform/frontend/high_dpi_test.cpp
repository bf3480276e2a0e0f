// High-DPI windows: the drawable has more pixels than the window has points. Pointers arrive in
// points and must land on what is drawn under them, in drawable pixels.

#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "platform/frontend/sdl_input.h"
#include "platform/frontend/surface_scale.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/world_fixture.h"

namespace {

using Platform::SurfaceScale;
using Platform::Vector2;

TEST(SurfaceScaleTest, WindowPointsBecomeDrawablePixels) {
    struct Case {
        int windowW, windowH, drawableW, drawableH;
        Vector2 point, drawable, screen;
    };
    const Case cases[] = {
        {400, 300, 800, 600, {100, 50}, {200, 100}, {200, 500}},  // 2x
        {640, 360, 640, 360, {100, 50}, {100, 50}, {100, 310}},   // 1x
        {1000, 500, 1500, 750, {10, 500}, {15, 750}, {15, 0}},    // 1.5x, the lower edge
        {0, 0, 800, 600, {100, 50}, {100, 50}, {100, 550}},       // minimised: no ratio
    };
    for (const Case& c : cases) {
        const SurfaceScale s = SurfaceScale::Of(c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_EQ(s.ToDrawable(c.point.x, c.point.y), c.drawable) << c.windowW << " over " << c.drawableW;
        EXPECT_EQ(s.ToScreen(c.point.x, c.point.y), c.screen) << c.windowW << " over " << c.drawableW;
    }
    // Touches come as fractions of the window, whatever its ratio.
    EXPECT_EQ(SurfaceScale::Of(400, 300, 800, 600).TouchToScreen(0.25f, 0.25f), Vector2(200, 450));
}

// A click at window point (100, 50) of a 400 x 300 point window drawn at 800 x 600 pixels
// presses the button drawn at pixel (200, 100) from the top, not the one at (100, 50).
using HighDpiTest = Testing::WorldTest;

TEST_F(HighDpiTest, ClickOnHighDpiWindowPressesTheButtonDrawnUnderIt) {
    Platform::Screen::SetResolution(800, 600);
    Platform::DeviceInput devices;
    devices.SetSurface(SurfaceScale::Of(400, 300, 800, 600));
    Platform::Input::SetSource(std::make_unique<Platform::DeviceInputSource>(devices));
    world->System<Platform::EventSystem>();
    auto* canvas = Make("Canvas")->Add<Platform::Canvas>();
    int clicks[2] = {0, 0};
    auto button = [&](const char* name, Vector2 centre, int* count) {
        auto* t = Make(name, canvas->sceneObject())->Add<Platform::RectTransform>();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetSizeDelta({40, 40});
        t->SetPivot({0.5f, 0.5f});
        t->SetAnchoredPosition(centre);
        auto* image = t->sceneObject()->Add<Platform::Image>();
        auto* b = t->sceneObject()->Add<Platform::Button>();
        b->targetGraphic = Platform::Ref<Platform::Graphic>(image);
        b->onClick.AddListener([count] { ++*count; });
    };
    button("AtDrawablePoint", {200, 600 - 100}, &clicks[0]);
    button("AtWindowPoint", {100, 600 - 50}, &clicks[1]);

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    devices.Handle(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    devices.Handle(e);
    Frames(1);
    e.type = SDL_MOUSEBUTTONUP;
    devices.Handle(e);
    Frames(1);
    EXPECT_EQ(Platform::Input::mousePosition(), Vector2(200, 500));
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 0);
}

}  // namespace

// F11 and Alt+Enter toggle fullscreen, and the picture follows a new drawable size: the scene
// fills it (through the multisampled target, rebuilt at the new size) and the interface, scaled
// with the screen, keeps its corners.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "hud/canvas_scaler.h"
#include "platform/frontend/window_fixture.h"
#include "platform/render/quality_settings.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using Platform::Color;
using Platform::Vector2;

class WindowFullscreenTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        auto* canvasObject = Make("Canvas");
        canvasObject->Add<Platform::Canvas>();
        auto* scaler = canvasObject->Add<Rampart::CanvasScaler>();
        scaler->referenceResolution = Vector2(kWidth, kHeight);
        scaler->Apply();
        // A button-sized panel in the lower right corner, 10 units in from either edge.
        auto* t = Make("Corner", canvasObject)->Add<Platform::RectTransform>();
        t->SetAnchors({1, 0}, {1, 0});
        t->SetPivot({1, 0});
        t->SetSizeDelta({80, 40});
        t->SetAnchoredPosition({-10, 10});
        t->sceneObject()->Add<Platform::Image>()->color = Color(0.1f, 0.8f, 0.2f, 1.0f);
    }
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
        e.type = SDL_KEYUP;
        Push(e);
    }
    // Resizes the window and lets SDL take in the display's answer without handing the game the
    // display's other events (other test windows share the display), then tells the window its
    // size changed, as SDL's own event would.
    void Resize(int width, int height) {
        SDL_SetWindowSize(window->sdlWindow(), width, height);
        for (int i = 0; i < 100; ++i) {
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window->sdlWindow(), &w, &h);
            if (w == width && h == height) break;
            SDL_Delay(20);
        }
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        Push(e);
    }
    bool FullscreenFlag() const {
        return (SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // The panel's share of a small square about its centre, by the screen's scale.
    double CornerShare() const {
        const float scale = static_cast<float>(window->height()) / kHeight;
        const Vector2 centre(static_cast<float>(window->width()) - (10 + 40) * scale, (10 + 20) * scale);
        return Share(centre, 6,
                     [](const Color& c) { return c.g > 0.6f && c.g > 2.5f * c.r && c.g > 2.5f * c.b; });
    }
};

TEST_F(WindowFullscreenTest, F11AndAltEnterToggleTheFullscreenState) {
    struct Toggle {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
    };
    for (const Toggle& toggle :
         {Toggle{"F11", SDLK_F11, KMOD_NONE}, Toggle{"Alt+Enter", SDLK_RETURN, KMOD_LALT},
          Toggle{"right Alt+Enter", SDLK_RETURN, KMOD_RALT}}) {
        SCOPED_TRACE(toggle.name);
        Key(toggle.key, toggle.mod);
        EXPECT_TRUE(window->fullscreen());
        EXPECT_TRUE(FullscreenFlag());
        Key(toggle.key, toggle.mod);
        EXPECT_FALSE(window->fullscreen());
        EXPECT_FALSE(FullscreenFlag());
    }
    // Enter without Alt is the game's own key, and a held F11's repeats do nothing.
    Key(SDLK_RETURN);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_F11;
    repeat.key.repeat = 1;
    Push(repeat);
    EXPECT_FALSE(window->fullscreen());
}

// Fullscreen gives the window the display's size. Without a window manager (Xvfb here) the X
// server never resizes the window for it, so the size change is made directly: the same events
// reach the window either way.
TEST_F(WindowFullscreenTest, ThePictureFollowsTheDrawableSize) {
    world->System<Platform::QualityLevels>().SetLevel(4);  // 4 samples: the target is rebuilt too
    Frame();
    EXPECT_GT(CornerShare(), 0.95);

    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window->sdlWindow()), &desktop), 0);
    Resize(desktop.w, desktop.h);
    ASSERT_EQ(window->width(), desktop.w);
    ASSERT_EQ(window->height(), desktop.h);
    EXPECT_EQ(Platform::Screen::width(), desktop.w);
    EXPECT_EQ(Platform::Screen::height(), desktop.h);
    Frame();
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(desktop.w) * static_cast<std::size_t>(desktop.h) * 3);
    EXPECT_GT(CornerShare(), 0.95) << "the corner panel at " << window->width() << "x" << window->height();
    // The scene fills the new size: the sky reaches the far corner (nothing drawn reads black).
    const auto black = [](const Color& c) { return c.r + c.g + c.b < 0.05f; };
    EXPECT_LT(Share({static_cast<float>(desktop.w - 4), static_cast<float>(desktop.h - 4)}, 3, black), 0.01);
    EXPECT_LT(Share({static_cast<float>(desktop.w - 4), 4.0f}, 3, black), 0.01);

    Resize(kWidth, kHeight);
    ASSERT_EQ(window->width(), kWidth);
    Frame();
    EXPECT_GT(CornerShare(), 0.95);
}

}  // namespace

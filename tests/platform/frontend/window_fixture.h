#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/game_window.h"
#include "platform/scene/math.h"
#include "support/world_fixture.h"

namespace Testing {

// A real window on the display (Xvfb in CI) over a fresh world. Skips, saying why, only when the
// machine has no display at all.
class WindowTest : public WorldTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        WorldTest::SetUp();
        Platform::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.audio = false;
        std::string error;
        bool noDisplay = false;
        window = Platform::GameWindow::Open(*world, settings, error, noDisplay);
        if (!window && noDisplay) GTEST_SKIP() << "no display to open a window on: " << error;
        ASSERT_TRUE(window) << error;
        PinLoadedLibraries();
    }

    // The graphics drivers keep caches they free only at exit, and would be unloaded when the window
    // closes; kept loaded, the leak checker can name them and take them out of its report.
    static void PinLoadedLibraries() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void*) {
                if (info->dlpi_name && *info->dlpi_name)
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }
    void TearDown() override {
        window.reset();
        WorldTest::TearDown();
    }

    // One simulation step and a drawing, then the pixels (not yet presented). The display's own
    // events are left waiting: with several test windows on one display the pointer wanders.
    void Frame() {
        window->Step();
        window->Draw();
        pixels = window->Capture();
        window->Present();
    }
    // Pixel at engine screen coordinates (origin lower left), as 0..1 floats.
    Platform::Color At(int x, int y) const {
        const int row = window->height() - 1 - y;
        const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(window->width()) +
                               static_cast<std::size_t>(x)) *
                              3;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    // Share of the pixels of a square around an engine screen point that pass a test.
    double Share(Platform::Vector2 centre, int half,
                 const std::function<bool(const Platform::Color&)>& test) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= window->width() || y >= window->height()) continue;
                ++total;
                hits += test(At(x, y)) ? 1 : 0;
            }
        return total ? static_cast<double>(hits) / total : 0.0;
    }
    // SDL's window coordinates (origin top left) of an engine screen point.
    SDL_Event MouseEvent(Uint32 type, Platform::Vector2 p) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(p.x);
            e.motion.y = window->height() - static_cast<int>(p.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(p.x);
            e.button.y = window->height() - static_cast<int>(p.y);
        }
        return e;
    }
    void Push(const SDL_Event& e) { window->HandleEvent(e); }

    std::unique_ptr<Platform::GameWindow> window;
    std::vector<uint8_t> pixels;
};

inline bool Reddish(const Platform::Color& c) {
    return c.r > 0.3f && c.r > c.g * 2.0f && c.r > c.b * 2.0f;
}

}  // namespace Testing

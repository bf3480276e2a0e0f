/*
 * Plays the game in a window until the window is closed or the requested screenshot is written.
 * RunWindowed seeds the random state, sets the content root, builds the world and picks the scene
 * before it opens the window. Its loop then pumps events, moves the simulation on, draws, captures
 * the picture if it is due, and presents. With autoplay, a hook that runs before a step feeds
 * scripted input to the world.
 */
#include "app/window_main.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/frontend/game_window.h"
#include "platform/frontend/screenshot.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace Rampart::App {

int RunWindowed(const Options& o, bool& noDisplay) {
    noDisplay = false;
    Platform::Random::InitState(static_cast<uint32_t>(o.seed));
    Platform::Content::SetDefaultRoot(o.contentDir);
    Platform::World world;
    Platform::SetUpWorld(world);
    auto& scenes = world.System<Platform::SceneManager>();
    const std::string* first = scenes.buildList().NameAt(0);
    // A scene named in the options wins over the first of the build list. If neither exists the
    // name stays empty, and the window opens with no scene loaded.
    const std::string scene = !o.scene.empty() ? o.scene : first ? *first : std::string();
    // Checked before the window opens, so a mistyped name ends the run without one.
    if (!scene.empty() && scenes.buildList().IndexOf(scene) < 0) {
        std::fprintf(stderr, "rampart: the scene \"%s\" is not in the build list of %s\n", scene.c_str(),
                     o.contentDir.c_str());
        return 1;
    }

    Platform::WindowSettings settings;
    settings.width = o.windowWidth;
    settings.height = o.windowHeight;
    settings.fullscreen = o.fullscreen;
    // A screenshot run steps once per drawn frame, so the picture is the same on every machine.
    const bool shooting = !o.screenshot.empty();
    settings.vsync = !shooting;
    settings.audio = !shooting;
    std::string error;
    auto window = Platform::GameWindow::Open(world, settings, error, noDisplay);
    if (!window) {
        if (noDisplay) return 0;
        std::fprintf(stderr, "rampart: %s\n", error.c_str());
        return 1;
    }
    if (!scene.empty()) scenes.LoadScene(scene);  // completes at the end of the first step

    // With --autoplay the scripted player plays in the window, as it does headless.
    Platform::ScriptedInput* input = o.autoplay ? &Platform::ScriptedInput::Install(world) : nullptr;
    // The hook below captures these two by reference, so they must live as long as the window can
    // still step.
    std::unique_ptr<Platform::IAutoplayer> player;
    std::string playedScene;
    if (input)
        window->SetBeforeStep([&] {
            // A change of scene name swaps the player. The name is stored even when Create returns
            // null, so the message appears once for that scene and not at each step.
            if (scenes.activeScene().IsValid() && scenes.activeScene().name != playedScene) {
                playedScene = scenes.activeScene().name;
                player = Platform::AutoplayRegistry::Create(world, playedScene);
                std::printf("autoplay: scene %s, %s\n", playedScene.c_str(),
                            player ? "playing" : "no scripted player for it");
            }
            if (player && !player->finished()) player->BeforeFrame(world, *input);
        });

    auto last = std::chrono::steady_clock::now();
    bool checkedScene = false;
    while (window->PumpEvents()) {
        const auto now = std::chrono::steady_clock::now();
        // Measured from one loop start to the next, so time spent drawing and presenting is passed
        // on to the next Advance.
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        if (shooting)
            window->Step();
        else
            window->Advance(real);
        // The scene is not active until a step has ended, and Advance may run no step in a short
        // frame, so the check waits for the first one and is then done once.
        if (!checkedScene && window->steps() > 0) {
            checkedScene = true;
            if (!scene.empty() && scenes.activeScene().name != scene) {
                std::fprintf(stderr, "rampart: the scene \"%s\" did not load (see the log above)\n",
                             scene.c_str());
                return 1;
            }
        }
        window->Draw();
        // The small margin absorbs rounding in the summed step times: 0.9999999999 s still counts
        // as 1 s.
        if (shooting && window->simulatedSeconds() + 1e-9 >= o.screenshotAfter) {
            // Taken after Draw and before Present, so the picture is the frame just drawn.
            const auto pixels = window->Capture();
            if (!Platform::SavePng(o.screenshot, window->width(), window->height(), pixels, error)) {
                std::fprintf(stderr, "rampart: the screenshot %s could not be written: %s\n",
                             o.screenshot.c_str(), error.c_str());
                return 1;
            }
            std::printf("screenshot: %s (%dx%d, after %.2f s)\n", o.screenshot.c_str(), window->width(),
                        window->height(), window->simulatedSeconds());
            return 0;
        }
        window->Present();
    }
    return 0;
}

}  // namespace Rampart::App

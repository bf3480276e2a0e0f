#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/frame_pacer.h"
#include "platform/frontend/frame_scene.h"
#include "platform/frontend/imgui_layer.h"
#include "platform/frontend/palette.h"
#include "platform/frontend/scene_browser.h"
#include "platform/frontend/scene_renderer.h"
#include "platform/frontend/sdl_input.h"
#include "platform/frontend/transform_history.h"
#include "platform/frontend/widget_painter.h"

struct SDL_Window;

namespace Platform {

class World;

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool audio = true;
    std::string title = "Rampart";
};

// The game in a window: SDL2 with an OpenGL 3.3 core context. Each displayed frame it folds the
// device events into the engine's input, runs as many fixed simulation steps of the world as
// real time asks for, and draws the world (placed between the last two steps) and its
// interface. F11 or Alt+Enter toggle fullscreen, F1 the inspector, F2 the debug view.
class GameWindow {
public:
    // Opens the window on the world. Null when it cannot: `noDisplay` tells a machine without a
    // display (run headless instead) from other failures, `error` says what happened.
    static std::unique_ptr<GameWindow> Open(World& world, const WindowSettings& settings, std::string& error,
                                            bool& noDisplay);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles the waiting events; false once the player has closed the window.
    bool PumpEvents();
    // One event, as PumpEvents handles each (tests send theirs here, away from the display's own).
    void HandleEvent(const SDL_Event& event);
    // Adds real time and runs the simulation steps that are due.
    int Advance(double realSeconds);
    // Runs one simulation step now, whatever the clock says.
    void Step();
    // Called before every simulation step (a scripted player sets its input there).
    void SetBeforeStep(std::function<void()> call) { m_beforeStep = std::move(call); }
    // Draws the frame into the back buffer.
    void Draw();
    // Shows the back buffer.
    void Present();
    // The back buffer as RGB rows, top to bottom (after Draw, before Present).
    std::vector<uint8_t> Capture() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    uint64_t steps() const { return m_steps; }
    double simulatedSeconds() const { return static_cast<double>(m_steps) * m_pacer.step(); }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    SDL_Window* sdlWindow() const { return m_window; }

    SceneRenderer& renderer() { return *m_renderer; }
    WidgetPainter& painter() { return m_painter; }
    Inspector& inspector() { return m_inspector; }
    const Palette& palette() const { return *m_palette; }

private:
    explicit GameWindow(World& world);
    void UpdateSize();
    void FeedInspector(const SDL_Event& event);

    World& m_world;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0, m_height = 0;
    DeviceInput m_devices;
    FramePacer m_pacer;
    TransformHistory m_history;
    FrameScene m_scene;
    std::unique_ptr<SceneRenderer> m_renderer = std::make_unique<SceneRenderer>();
    std::unique_ptr<ImGuiLayer> m_imgui = std::make_unique<ImGuiLayer>();
    WidgetPainter m_painter;
    Inspector m_inspector;
    const Palette* m_palette = nullptr;
    Palette m_builtInPalette;
    uint64_t m_steps = 0;
    uint64_t m_lastCounter = 0;
    float m_drawDelta = 1.0f / 60.0f;
    bool m_quit = false;
    bool m_ownsInput = false;
    std::function<void()> m_beforeStep;
};

}  // namespace Platform

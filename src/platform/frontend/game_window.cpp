/*
 * Runs a world in an SDL window. Opening builds the window, the GL context and the drawing helpers
 * in order of dependence, then plugs device input and sound into the world. After that, events are
 * pumped in, real time is turned into fixed world steps that are recorded in the history, and
 * drawing blends between recorded steps before the result is presented. The window keeps a
 * reference to the world and hands back its headless input and sound when it closes, so the world
 * has to outlive it.
 */
#include "platform/frontend/game_window.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include "platform/audio/audio_system.h"
#include "platform/frontend/device_audio_output.h"
#include "platform/frontend/gl.h"
#include "platform/frontend/screenshot.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace Platform {

GameWindow::GameWindow(World& world) : m_world(world) {}

// Returns null with the reason in `error` on failure. noDisplay is true only when there is no
// usable video driver; a later failure, such as a missing GL context, leaves it false so that the
// caller can tell the two apart.
std::unique_ptr<GameWindow> GameWindow::Open(World& world, const WindowSettings& settings, std::string& error,
                                             bool& noDisplay) {
    noDisplay = false;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        noDisplay = true;
        SDL_Quit();
        return nullptr;
    }
    // Drivers that draw nowhere a person could see (SDL falls back to them without a display).
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL may return a null name; the empty string then counts as no display.
    const std::string video = driver ? driver : "";
    if (video.empty() || video == "offscreen" || video == "dummy" || video == "evdev") {
        error = "no display (only the \"" + video + "\" video driver is available)";
        noDisplay = true;
        SDL_Quit();
        return nullptr;
    }
    // From here on a failing return destroys the window object, whose destructor releases whatever
    // exists so far and calls SDL_Quit. The returns above have no such object and quit SDL
    // themselves.
    std::unique_ptr<GameWindow> w(new GameWindow(world));
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
    if (!w->m_window) {
        error = std::string("the window could not open (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    // Must be set before glewInit: it makes GLEW look up functions that a core context does not
    // announce through the old extension string.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // glewInit loads the OpenGL functions first and then the window system's extensions; failing
    // only the latter (it found no current X display) leaves all the game needs.
    if (glew == GLEW_ERROR_NO_GLX_DISPLAY)
        Log::Warning("[RENDER] OpenGL loaded without the window system's extensions");
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        error = std::string("OpenGL functions could not be loaded (") +
                reinterpret_cast<const char*>(glewGetErrorString(glew)) + ")";
        return nullptr;
    }
    // Draining the queue keeps a later glGetError from reporting this old error as its own.
    while (glGetError() != GL_NO_ERROR) {
    }  // glewInit leaves a harmless error behind on core contexts
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    if (!w->m_renderer->Initialise()) {
        error = "the scene renderer could not start (see the log)";
        return nullptr;
    }
    std::string fontError;
    if (!w->m_imgui->Initialise(fontError)) {
        error = fontError;
        return nullptr;
    }
    ImGuiIO& io = ImGui::GetIO();
    const std::pair<ImGuiKey, SDL_Scancode> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},
        {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
        {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},
        {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
        {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
        {ImGuiKey_A, SDL_SCANCODE_A},
        {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},
        {ImGuiKey_X, SDL_SCANCODE_X},
    };
    // KeyMap holds indices into KeysDown. FeedInspector fills that array by scancode, so the map
    // has to give scancodes as well, not keycodes.
    for (const auto& [key, code] : keys)
        io.KeyMap[key] = code;

    // The palette the scenes are lit and coloured with.
    w->m_palette = world.System<AssetLibrary>().Load<Palette>(Palette::k_AssetId);
    if (!w->m_palette) {
        Log::Warning("[RENDER] No palette asset \"palette\"; drawing with the built-in colours");
        // Leaves m_palette set in either case, since Draw dereferences it without a check.
        w->m_palette = &w->m_builtInPalette;
    }

    world.System<InputSystem>().SetSource(std::make_unique<DeviceInputSource>(w->m_devices));
    // Tells the destructor that there is an input source to take back. A window that failed to
    // open before this point leaves the world's input alone.
    w->m_ownsInput = true;
    if (settings.audio) {
        std::string audioError;
        if (auto out = DeviceAudioOutput::Open(audioError))
            world.System<AudioSystem>().SetOutput(std::move(out));
        else
            Log::Warning("[AUDIO] No audio device (" + audioError + "); the game plays silent");
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on, and the inspector's text fields
    // depend on them.
    SDL_StartTextInput();
    // Fills in the width and height that the log line below and the first Draw use.
    w->UpdateSize();
    Log::Info("[WINDOW] " + std::to_string(w->m_width) + "x" + std::to_string(w->m_height) + " on " + video +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
    // Starts the drawing clock last, so that the first frame's delta does not include the time
    // spent opening.
    w->m_lastCounter = SDL_GetPerformanceCounter();
    return w;
}

GameWindow::~GameWindow() {
    // The world outlives the window: give it back its headless input and sound first.
    if (InputSystem* input = m_world.FindSystem<InputSystem>(); input && m_ownsInput)
        input->SetSource(nullptr);
    // The cast checks that the output is still a device, so another kind of output installed since
    // then stays. Replacing the device output destroys it, which closes its SDL device before
    // SDL_Quit runs.
    if (AudioSystem* audio = m_world.FindSystem<AudioSystem>();
        audio && dynamic_cast<DeviceAudioOutput*>(&audio->output()))
        audio->SetOutput(std::make_unique<HeadlessAudioOutput>());
    m_history.Clear();
    if (m_context) {
        // GL objects go while their context is still current.
        m_renderer.reset();
        m_imgui.reset();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
}

// Reads the size in pixels and in window points, which differ on high-density displays: a window
// of 1280x720 points may have 2560x1440 pixels. Drawing and Screen use the pixels, while mouse
// events arrive in points.
void GameWindow::UpdateSize() {
    int w = 0, h = 0, pointsW = 0, pointsH = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    SDL_GetWindowSize(m_window, &pointsW, &pointsH);
    // Keeps the last usable size, so nothing later works with a width or height of 0.
    if (w < 1 || h < 1) return;  // minimised
    // Updated before the size check below, because the size in points can change while the pixel
    // size stays the same.
    m_devices.SetSurface(SurfaceScale::Of(pointsW, pointsH, w, h));
    if (w != m_width || h != m_height) {
        m_width = w;
        m_height = h;
        Screen::SetResolution(w, h);
        const float ddpi = 96.0f;
        float dpi = ddpi;
        // If the query fails or gives 0, Screen keeps the DPI it had.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
            Screen::SetDpi(dpi);
    }
}

bool GameWindow::fullscreen() const {
    // SDL's desktop flag contains the plain fullscreen bit, so this is true for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Applies the new size at once instead of waiting for the window event.
    UpdateSize();
}

// Translates one SDL event into ImGui's input state. Mouse positions are converted from window
// points to drawable pixels, the units in which the interface frame is laid out.
void GameWindow::FeedInspector(const SDL_Event& e) {
    ImGuiIO& io = ImGui::GetIO();
    const SurfaceScale& surface = m_devices.surface();
    auto drawable = [&](int x, int y) {
        const Vector2 p = surface.ToDrawable(static_cast<float>(x), static_cast<float>(y));
        return ImVec2(p.x, p.y);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = drawable(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // ImGui's order is left, right, middle; the side buttons share index 2 with the middle
            // one.
            const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                          : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                : 2;
            io.MouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
            io.MousePos = drawable(e.button.x, e.button.y);
            break;
        }
        case SDL_MOUSEWHEEL:
            // Adds up, because several wheel events can arrive before the next interface frame.
            io.MouseWheel += static_cast<float>(e.wheel.y);
            break;
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = e.key.keysym.scancode;
            // KeysDown has 512 entries; a code outside that range is dropped.
            if (code >= 0 && code < 512) io.KeysDown[code] = e.type == SDL_KEYDOWN;
            io.KeyCtrl = (SDL_GetModState() & KMOD_CTRL) != 0;
            io.KeyShift = (SDL_GetModState() & KMOD_SHIFT) != 0;
            io.KeyAlt = (SDL_GetModState() & KMOD_ALT) != 0;
            break;
        }
        default:
            break;
    }
}

// Offers an event to the window itself, then to the shortcuts, the inspector, the open drop-down
// lists and last the game's devices. An early return keeps it from everything further down, so the
// order of the blocks decides who wins.
void GameWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        m_quit = true;
        return;
    }
    // A new size applies before the pointer events that follow it in the same batch.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
        UpdateSize();
    // Key repeats are left out, or holding F11 would flip fullscreen back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            SetFullscreen(!fullscreen());
            return;
        }
        // Unlike the fullscreen keys, F1 and F2 do not return, so the event goes on to the
        // inspector and the devices.
        if (key == SDLK_F1) m_inspector.open = !m_inspector.open;
        if (key == SDLK_F2) m_renderer->debugView = !m_renderer->debugView;
    }
    if (m_inspector.open) {
        // Fed before the capture test, so the inspector sees the event even when the game gets it
        // too. ImGui works out the capture flags in NewFrame, so the test below reflects the last
        // interface frame.
        FeedInspector(e);
        const ImGuiIO& io = ImGui::GetIO();
        const bool mouse = e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
                           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
        const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
        if ((mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard)) return;
    }
    // SDL also reports touches as mouse events under this id; those skip the list handling and go
    // straight to the devices.
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) {
        const Vector2 p =
            m_devices.surface().ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // An open drop-down list is the window's own drawing: a press on it picks an option, a
        // press anywhere else closes it.
        if (m_painter.PickFromOpenList(p)) return;
        for (const WidgetPainter::OpenList& open : m_painter.openLists())
            if (Dropdown* d = open.dropdown.Get(); d && d->isExpanded()) {
                const RectTransform* own = d->Get<RectTransform>();
                // A press on the drop-down's own rectangle does not close the list here and goes
                // on to the devices. Without a rectangle, any press that picked no option closes
                // it.
                if (!own || !own->ContainsScreenPoint(p)) d->Hide();
            }
    }
    m_devices.Handle(e);
}

bool GameWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    // Catches a size change that none of the polled events announced, so the frame that follows
    // uses the current size.
    UpdateSize();
    return !m_quit;
}

// Runs one fixed step. The hook comes first so that its changes count in this step, and the
// history is recorded after the world's frame so that it holds the finished placements.
void GameWindow::Step() {
    if (m_beforeStep) m_beforeStep();
    // The world gets the pacer's constant step, not the measured time, so the step length does not
    // depend on the drawing rate.
    m_world.Frame(static_cast<float>(m_pacer.step()));
    m_history.Record(m_world);
    ++m_steps;
}

// Returns the number of steps run, which may be 0. With a step of 1/60 s, 0.04 s of real time runs
// two steps and leaves 0.4 of a step, which Draw then uses as its blend.
int GameWindow::Advance(double realSeconds) {
    const int due = m_pacer.Advance(realSeconds);
    for (int i = 0; i < due; ++i)
        Step();
    return due;
}

void GameWindow::Draw() {
    // Measures real time between draws for the interface and the inspector; the simulation does
    // not use it.
    const uint64_t now = SDL_GetPerformanceCounter();
    m_drawDelta = static_cast<float>(static_cast<double>(now - m_lastCounter) /
                                     static_cast<double>(SDL_GetPerformanceFrequency()));
    m_lastCounter = now;
    const float blend = m_pacer.blend();
    // The gather and the render below get the same history and blend, so both work from the same
    // moment between two steps.
    m_scene.Gather(m_world, &m_history, blend, m_renderer->debugView);
    m_renderer->Render(m_world, m_scene, *m_palette, m_width, m_height, &m_history, blend);
    // Comes after Render, which works on this frame's scene, and before the painter, which is
    // given the same scene and so no longer finds the dropped labels.
    m_renderer->labelOcclusion().DropHidden(m_scene.labels);
    m_imgui->BeginFrame(m_width, m_height, m_drawDelta);
    if (ImDrawList* list = m_imgui->interfaceList()) {
        // Null when the renderer has no views. Otherwise it points into the renderer's own list,
        // so it is used at once and not kept.
        const RenderView* view = m_renderer->views().empty() ? nullptr : &m_renderer->views().front();
        m_painter.Paint(*list, {m_imgui->regular(), m_imgui->bold()}, m_height, simulatedSeconds(), &m_scene,
                        view, &m_renderer->textures());
    }
    // ImGui accepts widgets only inside an open frame, so this has to stay between BeginFrame and
    // EndFrame.
    m_inspector.Draw(m_world, m_renderer->stats(), m_drawDelta);
    m_imgui->EndFrame();
}

void GameWindow::Present() {
    // A swap leaves the back buffer's contents undefined, so whatever reads the drawn frame from
    // it has to do so before this.
    SDL_GL_SwapWindow(m_window);
}

std::vector<uint8_t> GameWindow::Capture() const {
    // Uses the size stored by UpdateSize, the same one Draw rendered with unless the window was
    // resized in between.
    return ReadFramebuffer(m_width, m_height);
}

}  // namespace Platform

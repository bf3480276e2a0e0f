/*
 * Folds SDL events into a running state of keys, mouse, text, touches and stick axes, and hands it
 * over as one InputFrame per sample. Keyboard, mouse buttons, controller buttons and the left
 * stick all end in SetKey, so they share one set of key bits. Sample copies the state out and
 * clears what belongs to a single step, while held keys, the pointer and the axes carry over.
 * Positions are converted on arrival, so SetSurface must supply the current scale before Handle
 * sees them.
 */
#include "platform/frontend/sdl_input.h"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>

#include "platform/frontend/sdl_keys.h"

namespace Platform {

// A release clears only m_held, so a key tapped down and up between two samples still shows in
// m_pressed.
void DeviceInput::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const auto bit = static_cast<std::size_t>(key);
    if (down) {
        m_held.set(bit);
        m_pressed.set(bit);
    } else {
        m_held.reset(bit);
    }
}

// Matches only fingers that are still down: an ended touch waits in the list until it is sampled,
// and a new touch with the same SDL id must not move it.
DeviceInput::Finger* DeviceInput::FindFinger(SDL_FingerID id) {
    for (Finger& f : m_fingers)
        if (f.id == id && f.state == RawTouch::State::Down) return &f;
    return nullptr;
}

// With ids 0 and 2 in the list this returns 1. Ended fingers keep their id until Sample drops
// them, so a quick new touch cannot share an id with one still to be reported.
int DeviceInput::FreeFingerId() const {
    // Engine finger ids are small and reused, as on a phone: the lowest one not on the glass.
    for (int id = 0;; ++id)
        if (std::none_of(m_fingers.begin(), m_fingers.end(),
                         [&](const Finger& f) { return f.engineId == id; }))
            return id;
}

void DeviceInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat would set m_pressed again in later steps while the key is merely held.
            if (!e.key.repeat) SetKey(KeyFromSdl(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            SetKey(KeyFromSdl(e.key.keysym.sym), false);
            break;
        case SDL_TEXTINPUT:
            m_text += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
            m_mousePresent = true;
            m_mouse = m_surface.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            m_mousePresent = true;
            m_mouse = m_surface.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // SDL counts 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
            const int b = e.button.button;
            const int button = b == SDL_BUTTON_LEFT     ? 0
                               : b == SDL_BUTTON_RIGHT  ? 1
                               : b == SDL_BUTTON_MIDDLE ? 2
                                                        : b - 1;
            SetKey(MouseButtonKey(button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Summed, since several wheel events can arrive before one sample.
            m_scroll += Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) *
                        (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) m_mousePresent = false;
            if (e.window.event == SDL_WINDOWEVENT_ENTER) m_mousePresent = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        case SDL_FINGERDOWN: {
            const Vector2 p = m_surface.TouchToScreen(e.tfinger.x, e.tfinger.y);
            // A repeated down for a finger already down only moves it, so it never gets a second
            // engine id.
            if (Finger* f = FindFinger(e.tfinger.fingerId)) {
                f->position = p;
                break;
            }
            m_fingers.push_back({e.tfinger.fingerId, FreeFingerId(), p, RawTouch::State::Down});
            break;
        }
        case SDL_FINGERMOTION:
            if (Finger* f = FindFinger(e.tfinger.fingerId))
                f->position = m_surface.TouchToScreen(e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (Finger* f = FindFinger(e.tfinger.fingerId)) {
                f->position = m_surface.TouchToScreen(e.tfinger.x, e.tfinger.y);
                f->state = RawTouch::State::Up;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events only for opened controllers. The handle need not be
            // kept: `which` is a device index here but an instance id on removal, which finds the
            // controller again.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(c);
            // No further axis event will bring the stick back to rest, so zeroed axes make
            // StickToArrows let go of the arrows it holds.
            m_axes.fill(0.0f);
            StickToArrows();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
            SetKey(KeyFromControllerButton(button), e.type == SDL_CONTROLLERBUTTONDOWN);
            SetKey(SecondKeyFromControllerButton(button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is lopsided: 32767 gives 1.0, but -32768 gives about -1.00003 and is
            // clamped.
            const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    m_axes[0] = v;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    m_axes[1] = -v;
                    break;  // SDL's y grows downwards
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    m_axes[2] = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    m_axes[3] = -v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    m_axes[4] = v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    m_axes[5] = v;
                    break;
                default:
                    break;
            }
            StickToArrows();
            break;
        }
        default:
            break;
    }
}

void DeviceInput::StickToArrows() {
    // The left stick also holds the arrow keys, so everything bound to them (the movement axes,
    // moving the selection between widgets) answers the stick. A little hysteresis keeps a stick
    // resting near the threshold from chattering.
    auto drive = [&](float v, KeyCode negative, KeyCode positive) {
        for (const auto& [key, sign] : {std::pair{negative, -1.0f}, std::pair{positive, 1.0f}}) {
            const bool held = m_stickHeld.test(static_cast<std::size_t>(key));
            // An arrow goes down above 0.5 and up at 0.35 or below, so a stick at 0.4 keeps an
            // arrow it holds but does not start one. The sign lets both directions share the test:
            // v = -0.6 counts as 0.6 for the negative key.
            const bool want = held ? v * sign > 0.35f : v * sign > 0.5f;
            // Only changes reach SetKey. Calling it on every axis event would set m_pressed
            // repeatedly, and a resting stick would clear an arrow held on the keyboard.
            if (want == held) continue;
            m_stickHeld.set(static_cast<std::size_t>(key), want);
            SetKey(key, want);
        }
    };
    drive(m_axes[0], KeyCode::LeftArrow, KeyCode::RightArrow);
    drive(m_axes[1], KeyCode::DownArrow, KeyCode::UpArrow);
}

void DeviceInput::Sample(InputFrame& frame) {
    frame.held = m_held;
    frame.pressed = m_pressed;
    frame.mousePresent = m_mousePresent;
    frame.mousePosition = m_mouse;
    frame.scrollDelta = m_scroll;
    frame.text = m_text;
    frame.joystickAxes = m_axes;
    // Touches are appended while the fields above are overwritten, so the frame should arrive with
    // no touches in it.
    for (const Finger& f : m_fingers)
        frame.touches.push_back({f.engineId, f.position, f.state});
    m_pressed.reset();
    m_scroll = Vector2(0.0f);
    m_text.clear();
    // Ended and cancelled fingers have now been reported once; dropping them frees their engine
    // ids.
    std::erase_if(m_fingers, [](const Finger& f) { return f.state != RawTouch::State::Down; });
}

// Fingers are marked, not erased, so that the next sample can report them as Cancelled. Later
// motion or up events for them find no finger that is down and are ignored.
void DeviceInput::ReleaseAll() {
    m_held.reset();
    for (Finger& f : m_fingers)
        f.state = RawTouch::State::Cancelled;
}

}  // namespace Platform

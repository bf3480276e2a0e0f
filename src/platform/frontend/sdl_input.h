#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "platform/frontend/surface_scale.h"
#include "platform/input/input_source.h"

namespace Platform {

// What the window's devices have done since the simulation last sampled them: SDL events are
// folded in as they arrive and the simulation's input system takes a sample before each step.
// Positions are drawable pixels from the lower-left corner, as the engine counts them.
class DeviceInput {
public:
    // How the window's points map onto the drawable (high-DPI screens), for turning SDL's
    // window coordinates into the engine's.
    void SetSurface(const SurfaceScale& surface) { m_surface = surface; }
    const SurfaceScale& surface() const { return m_surface; }
    void Handle(const SDL_Event& event);
    // Fills a frame and starts collecting the next one.
    void Sample(InputFrame& frame);
    // Drops held keys and fingers (the window lost focus: their releases will not arrive).
    void ReleaseAll();

    Vector2 mousePosition() const { return m_mouse; }

private:
    struct Finger {
        SDL_FingerID id = 0;
        int engineId = 0;
        Vector2 position{0.0f};
        RawTouch::State state = RawTouch::State::Down;
    };
    void SetKey(KeyCode key, bool down);
    void StickToArrows();
    Finger* FindFinger(SDL_FingerID id);
    int FreeFingerId() const;

    std::bitset<kKeyCodeCount> m_held, m_pressed;
    bool m_mousePresent = false;
    Vector2 m_mouse{0.0f};
    Vector2 m_scroll{0.0f};
    std::vector<Finger> m_fingers;
    std::string m_text;
    std::array<float, kJoystickAxisCount> m_axes{};
    std::bitset<kKeyCodeCount> m_stickHeld;
    SurfaceScale m_surface;
};

// The input system's source in the window: samples the device state above.
class DeviceInputSource final : public IInputSource {
public:
    explicit DeviceInputSource(DeviceInput& devices) : m_devices(devices) {}
    void Sample(InputFrame& frame) override { m_devices.Sample(frame); }

private:
    DeviceInput& m_devices;
};

}  // namespace Platform

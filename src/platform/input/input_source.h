#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/scene/math.h"

namespace Platform {

// What a device reports about one finger since the previous sample.
struct RawTouch {
    enum class State { Down, Up, Cancelled };
    int fingerId = 0;
    Vector2 position{0.0f};
    State state = State::Down;  // on the glass now, lifted, or lost since the previous sample
};

// Analog controller axes: left stick x and y, right stick x and y (-1..1, y up), left and right
// triggers (0..1).
inline constexpr int kJoystickAxisCount = 6;

// One sample of the devices, taken once per frame. Sources fill it in; the input system turns
// successive samples into held states, edges, axes and touch phases.
struct InputFrame {
    std::bitset<kKeyCodeCount> held;     // keys and mouse buttons down now
    std::bitset<kKeyCodeCount> pressed;  // went down since the previous sample, even if already up again
    bool mousePresent = false;
    Vector2 mousePosition{0.0f};  // pixels from the screen's lower-left corner
    Vector2 scrollDelta{0.0f};    // wheel movement since the previous sample (y: away from the user)
    // Fingers on the glass, and those lifted or lost since the previous sample, one entry each.
    std::vector<RawTouch> touches;
    std::string text;  // characters typed since the previous sample, UTF-8
    std::array<float, kJoystickAxisCount> joystickAxes{};  // where the controller's sticks are now

    // Keeps the buffers' capacity so that sampling stops allocating once warm.
    void Clear() {
        held.reset();
        pressed.reset();
        mousePresent = false;
        scrollDelta = Vector2(0.0f);
        touches.clear();
        text.clear();
        joystickAxes.fill(0.0f);
    }
};

// A feed of device state: the window's devices, or a script.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Fills in the frame; mousePosition arrives holding the previous sample's position.
    virtual void Sample(InputFrame& frame) = 0;
};

}  // namespace Platform

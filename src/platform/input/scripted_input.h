#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/key_code.h"
#include "platform/scene/math.h"

namespace Platform {

class World;

// Input for tests and the autoplay player. Whatever is set before a frame is what that frame
// samples; keys, buttons and fingers stay down until released. Steps scheduled by sample number
// script a run frame by frame:
//   auto& s = ScriptedInput::Install(world);
//   s.At(0, [](ScriptedInput& in) { in.TouchDown(0, {100, 200}); });
//   s.At(3, [](ScriptedInput& in) { in.TouchUp(0); });
// A key pressed again before a frame has seen it released is reported up for one frame first,
// and a finger put down again before its lift was sampled goes down in the frame after, so every
// press is its own edge. A mouse is present unless SetMousePresent(false) says otherwise.
class ScriptedInput final : public IInputSource {
public:
    // Makes a new script the world's input source and returns it (the world owns it).
    static ScriptedInput& Install(World& world);

    void Press(KeyCode key);
    void Release(KeyCode key);
    // Down in the next frame and up in the one after.
    void Tap(KeyCode key);
    void ReleaseAllKeys();

    void SetMousePresent(bool present) { m_mousePresent = present; }
    void MoveMouse(const Vector2& position);
    void PressMouse(int button = 0) { Press(MouseButtonKey(button)); }
    void ReleaseMouse(int button = 0) { Release(MouseButtonKey(button)); }
    // Moves the mouse there, presses in the next frame and releases in the one after.
    void Click(const Vector2& position, int button = 0);
    // Wheel movement reported by the next frame only.
    void Scroll(const Vector2& delta) { m_scroll += delta; }

    void TouchDown(int fingerId, const Vector2& position);
    void TouchMove(int fingerId, const Vector2& position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);
    // Down in the next frame, lifted in the one after.
    void TouchTap(int fingerId, const Vector2& position);
    // Down at `from` in the next frame, then moving in equal steps to arrive at `to` after
    // `frames` more frames, lifted in the frame after that.
    void TouchDrag(int fingerId, const Vector2& from, const Vector2& to, int frames);

    // A controller axis (see kJoystickAxisCount), held until set again.
    void SetJoystickAxis(int index, float value) {
        if (index >= 0 && index < kJoystickAxisCount) m_joystick[static_cast<std::size_t>(index)] = value;
    }

    // Typed by the next frame.
    void Type(std::string_view text) { m_text += text; }

    // A step runs at the start of sample `sample` (0 is the first sample after installing), in
    // the order scheduled. After(n) counts from the next sample (After(0) runs at the next one).
    void At(uint64_t sample, std::function<void(ScriptedInput&)> step);
    void After(uint64_t samples, std::function<void(ScriptedInput&)> step);
    uint64_t samplesTaken() const { return m_samples; }
    bool hasPendingSteps() const { return !m_steps.empty(); }

    void Sample(InputFrame& frame) override;

private:
    struct Finger {
        int id = 0;
        Vector2 position{0.0f};
        RawTouch::State state = RawTouch::State::Down;
    };
    struct Step {
        uint64_t at = 0;
        std::function<void(ScriptedInput&)> run;
    };
    Finger* FindFinger(int fingerId);

    std::bitset<kKeyCodeCount> m_held, m_pressed, m_lastReported;
    bool m_mousePresent = true;
    Vector2 m_mouse{0.0f};
    Vector2 m_scroll{0.0f};
    std::vector<Finger> m_fingers;
    std::string m_text;
    std::array<float, kJoystickAxisCount> m_joystick{};
    std::vector<Step> m_steps;  // sorted by sample, stable
    uint64_t m_samples = 0;
};

}  // namespace Platform

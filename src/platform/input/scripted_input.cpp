/*
 * Plays the part of the input devices from calls and scheduled steps. The setters only change
 * stored state; Sample first runs the steps that are due, then copies that state into the frame
 * and clears what lasts one sample, such as scrolling, text and lifted fingers. Gestures such as
 * Click and TouchDrag do their first part at once and schedule the rest with After, counted in
 * samples rather than time.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/input/input_system.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

ScriptedInput& ScriptedInput::Install(World& world) {
    auto script = std::make_unique<ScriptedInput>();
    // Taken before the move, which leaves script empty; it holds for as long as the input system
    // keeps this source.
    ScriptedInput& ref = *script;
    world.System<InputSystem>().SetSource(std::move(script));
    return ref;
}

// Only a key that was up counts as newly pressed, so repeating Press on a held key makes no new
// edge. A mouse button out of range arrives as None and is ignored.
void ScriptedInput::Press(KeyCode key) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    const auto i = static_cast<std::size_t>(key);
    if (!m_held.test(i)) m_pressed.set(i);
    m_held.set(i);
}

// The pending press stays in m_pressed, which is how Tap still shows up in the next sample after
// its key is released.
void ScriptedInput::Release(KeyCode key) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    m_held.reset(static_cast<std::size_t>(key));
}

void ScriptedInput::Tap(KeyCode key) {
    Press(key);
    Release(key);
}

void ScriptedInput::ReleaseAllKeys() {
    m_held.reset();
}

void ScriptedInput::MoveMouse(const Vector2& position) {
    m_mouse = position;
}

void ScriptedInput::Click(const Vector2& position, int button) {
    MoveMouse(position);
    PressMouse(button);
    After(1, [button](ScriptedInput& s) { s.ReleaseMouse(button); });
}

ScriptedInput::Finger* ScriptedInput::FindFinger(int fingerId) {
    for (Finger& f : m_fingers)
        if (f.id == fingerId) return &f;
    return nullptr;
}

// For a finger already down this acts as a move.
void ScriptedInput::TouchDown(int fingerId, const Vector2& position) {
    if (Finger* f = FindFinger(fingerId)) {
        if (f->state != RawTouch::State::Down) {
            // Lifted but not yet reported: the new touch starts once the lift has been seen.
            After(1, [fingerId, position](ScriptedInput& s) { s.TouchDown(fingerId, position); });
            return;
        }
        f->position = position;
        return;
    }
    m_fingers.push_back({fingerId, position, RawTouch::State::Down});
}

void ScriptedInput::TouchMove(int fingerId, const Vector2& position) {
    Finger* f = FindFinger(fingerId);
    if (!f || f->state != RawTouch::State::Down) {
        Log::Warning("Scripted input: finger " + std::to_string(fingerId) + " is not down; move ignored");
        return;
    }
    f->position = position;
}

// The finger stays in the list, marked as lifted, until Sample has reported it once; removing it
// here would make the input system see a lost finger and cancel the touch.
void ScriptedInput::TouchUp(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) {
        f->state = RawTouch::State::Up;
        return;
    }
    Log::Warning("Scripted input: finger " + std::to_string(fingerId) + " is not down; lift ignored");
}

void ScriptedInput::TouchCancel(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) {
        f->state = RawTouch::State::Cancelled;
        return;
    }
    Log::Warning("Scripted input: finger " + std::to_string(fingerId) + " is not down; cancel ignored");
}

void ScriptedInput::TouchTap(int fingerId, const Vector2& position) {
    TouchDown(fingerId, position);
    After(1, [fingerId](ScriptedInput& s) { s.TouchUp(fingerId); });
}

// From (0, 0) to (100, 0) in 4 frames, x is 0 in the first sample, then 25, 50, 75 and 100, and
// the lift comes in the sixth. At least one frame is forced, which also avoids dividing by zero.
void ScriptedInput::TouchDrag(int fingerId, const Vector2& from, const Vector2& to, int frames) {
    frames = std::max(frames, 1);
    TouchDown(fingerId, from);
    for (int i = 1; i <= frames; ++i) {
        const Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        After(static_cast<uint64_t>(i), [fingerId, p](ScriptedInput& s) { s.TouchMove(fingerId, p); });
    }
    After(static_cast<uint64_t>(frames) + 1, [fingerId](ScriptedInput& s) { s.TouchUp(fingerId); });
}

// upper_bound places the step behind those for the same sample, which keeps the scheduling order.
// A sample number already past runs at the next sample.
void ScriptedInput::At(uint64_t sample, std::function<void(ScriptedInput&)> step) {
    if (!step) return;
    const auto pos = std::upper_bound(m_steps.begin(), m_steps.end(), sample,
                                      [](uint64_t s, const Step& e) { return s < e.at; });
    m_steps.insert(pos, Step{sample, std::move(step)});
}

void ScriptedInput::After(uint64_t samples, std::function<void(ScriptedInput&)> step) {
    At(m_samples + samples, std::move(step));
}

void ScriptedInput::Sample(InputFrame& frame) {
    // Steps may schedule further steps for this same sample; those run too.
    while (!m_steps.empty() && m_steps.front().at <= m_samples) {
        // The step is moved out and erased before it runs, because it may schedule others and so
        // change m_steps.
        auto run = std::move(m_steps.front().run);
        m_steps.erase(m_steps.begin());
        run(*this);
    }
    // A key pressed again while the previous sample still saw it down is first reported up for
    // one sample, so that every press reads as a fresh edge.
    const auto repressed = m_pressed & m_lastReported;
    // If a key reported down in sample 4 is released and pressed again before sample 5, sample 5
    // reports it up and sample 6 down.
    frame.held = m_held & ~repressed;
    frame.pressed = m_pressed & ~repressed;
    m_lastReported = frame.held | frame.pressed;
    frame.mousePresent = m_mousePresent;
    frame.mousePosition = m_mouse;
    frame.scrollDelta = m_scroll;
    frame.text = m_text;
    frame.joystickAxes = m_joystick;
    for (const Finger& f : m_fingers)
        frame.touches.push_back({f.id, f.position, f.state});

    // Held-back presses stay pending for the next sample; all others have been reported and are
    // dropped.
    m_pressed = repressed;
    m_scroll = Vector2(0.0f);
    m_text.clear();
    std::erase_if(m_fingers, [](const Finger& f) { return f.state != RawTouch::State::Down; });
    // Counted last, so that After(1) called from a step means the sample following the one being
    // taken.
    ++m_samples;
}

}  // namespace Platform

#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_settings.h"
#include "platform/input/input_source.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;

// The world's input: samples its source once per frame, before any OnStart or OnUpdate, and
// answers every query of that frame from the sample, so an edge (went down, went up) reads true
// throughout exactly one frame however often it is asked. Without a source nothing is held and no
// mouse is present. Use Input (input.h) to read it.
class InputSystem final : public IWorldSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    // Before every other system that reads input in the same phase (the interface's event system).
    int Order() const override { return -100; }
    void SampleInput() override;

    void SetSource(std::unique_ptr<IInputSource> source);
    // Hands the current source over (to wrap it, as a recording does); none is left in its place.
    std::unique_ptr<IInputSource> TakeSource() { return std::move(m_source); }
    IInputSource* source() const { return m_source.get(); }

    void SetSettings(InputSettings settings);
    const InputSettings& settings() const { return m_settings; }

    // While set, the first touch also moves the mouse and holds its left button.
    bool simulateMouseWithTouches() const { return m_simulateMouse; }
    void SetSimulateMouseWithTouches(bool simulate) { m_simulateMouse = simulate; }

    // Named inputs. An unknown name logs an error once and reads 0 / false.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool HasInput(std::string_view name) const;

    bool GetKey(KeyCode key) const { return Bit(m_held, key); }
    bool GetKeyDown(KeyCode key) const { return Bit(m_held, key) && !Bit(m_previousHeld, key); }
    bool GetKeyUp(KeyCode key) const { return !Bit(m_held, key) && Bit(m_previousHeld, key); }
    bool anyKey() const { return m_held.any(); }
    bool anyKeyDown() const { return (m_held & ~m_previousHeld).any(); }

    bool mousePresent() const { return m_mousePresent; }
    Vector2 mousePosition() const { return m_mousePosition; }
    Vector2 mouseDelta() const { return m_mouseDelta; }
    Vector2 mouseScrollDelta() const { return m_scrollDelta; }

    std::span<const Touch> touches() const { return m_touches; }
    // The touch of that finger in this frame, or null.
    const Touch* FindTouch(int fingerId) const;
    const std::string& inputString() const { return m_text; }
    // A controller axis of this frame (see kJoystickAxisCount); 0 outside the range.
    float joystickAxis(int index) const {
        return index >= 0 && index < kJoystickAxisCount ? m_joystick[static_cast<std::size_t>(index)] : 0.0f;
    }

    uint64_t sampleCount() const { return m_samples; }

private:
    struct AxisState {
        float value = 0.0f;
        float raw = 0.0f;
        bool held = false;
        bool wasHeld = false;
    };

    static bool Bit(const std::bitset<kKeyCodeCount>& bits, KeyCode key) {
        return key != KeyCode::None && key < KeyCode::Count && bits.test(static_cast<std::size_t>(key));
    }
    void SampleTouches(float dt);
    void UpdateAxes(float dt);
    // Indices of the entries with that name; empty after logging the unknown name once.
    std::span<const int> Entries(std::string_view name) const;

    World& m_world;
    std::unique_ptr<IInputSource> m_source;
    InputSettings m_settings;
    std::vector<int> m_byName;  // entry indices sorted by name
    std::vector<AxisState> m_axes;
    mutable std::vector<std::string> m_reportedUnknown;

    InputFrame m_frame;
    std::bitset<kKeyCodeCount> m_held, m_previousHeld;
    bool m_mousePresent = false;
    bool m_simulateMouse = true;
    Vector2 m_mousePosition{0.0f}, m_mouseDelta{0.0f}, m_scrollDelta{0.0f};
    std::vector<Touch> m_touches, m_previousTouches, m_pendingEnds;
    std::string m_text;
    std::array<float, kJoystickAxisCount> m_joystick{};
    uint64_t m_samples = 0;
};

}  // namespace Platform

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/world_system.h"

namespace Platform {

class World;

// State of the on-screen controls (see TouchInput for reading it). Feeders change it at any time;
// once a frame, right after the interface's event system has handed out the frame's touches, the
// changes become the frame's state, so a button's "went down" reads true for exactly one frame and
// a press taken by a widget in this frame's event pass is seen by this frame's updates.
class TouchInputSystem final : public IWorldSystem {
public:
    // Fingers that go down on no interface element and drag feed two look axes.
    struct FreeLook {
        bool enabled = true;
        std::string horizontalAxis = "Mouse X";
        std::string verticalAxis = "Mouse Y";
        // Axis units per pixel moved (the same as the mouse's default look axes).
        float sensitivity = 0.1f;
    };

    explicit TouchInputSystem(World& world);

    // Right after the event system (-90).
    int Order() const override { return -80; }
    void SampleInput() override;

    static TouchInputSystem& Current();
    static TouchInputSystem* Find();

    // Buttons are held while anyone holds them; a press and release between two frames still
    // shows as one frame down.
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    // An axis that stays at its value until set again (a joystick).
    void SetAxis(std::string_view name, float value);
    // Movement that counts for the next frame only (a look pad's drag).
    void AddAxisDelta(std::string_view name, float delta);

    // This frame's on-screen state alone, without the device.
    float Axis(std::string_view name) const;
    bool ButtonHeld(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;

    FreeLook freeLook;

private:
    struct Button {
        std::string name;
        int holders = 0;
        bool pressedSinceSample = false;
        bool held = false;
        bool wasHeld = false;
    };
    struct AxisState {
        std::string name;
        float absolute = 0.0f;
        float pendingDelta = 0.0f;
        float value = 0.0f;
    };

    Button& FindOrAddButton(std::string_view name);
    AxisState& FindOrAddAxis(std::string_view name);
    const Button* FindButton(std::string_view name) const;
    const AxisState* FindAxis(std::string_view name) const;
    void SampleFreeTouches();

    World& m_world;
    std::vector<Button> m_buttons;
    std::vector<AxisState> m_axes;
    std::vector<int> m_freeFingers;  // fingers that went down on no interface element
};

}  // namespace Platform

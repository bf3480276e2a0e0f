#pragma once

#include <string_view>

namespace Platform {

// The on-screen controls of the current world (TouchInputSystem), read like Input: named buttons
// and axes fed by touch widgets (TouchButton, TouchJoystick, TouchLookArea) and by fingers that
// drag on no widget (the look axes). While no finger is on the screen the device's named input of
// the same name counts too, so the same reads work with a keyboard and mouse. Reads never create
// the system; without one they read the device alone.
class TouchInput {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    // Went down in this frame / went up in this frame.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace Platform

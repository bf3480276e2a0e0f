#pragma once

#include <string>
#include <vector>

#include "platform/input/key_code.h"

namespace Platform {

// How a named input gets its value. Joystick axes read the left stick of a game controller (the
// window feeds it; headless runs and scripts set it through the input frame).
enum class InputAxisType { KeyOrButton, MouseMovement, Joystick };
enum class MouseAxis { X, Y, Wheel };

// One named virtual input. Several entries may share a name (keys and mouse both steering
// "Horizontal"); the name then reads the entry with the largest magnitude, and a button is held
// while any entry's key is held.
struct InputAxis {
    std::string name;
    InputAxisType type = InputAxisType::KeyOrButton;
    KeyCode negativeButton = KeyCode::None;
    KeyCode positiveButton = KeyCode::None;
    KeyCode altNegativeButton = KeyCode::None;
    KeyCode altPositiveButton = KeyCode::None;
    // Keys: units per second back to 0 when released, and towards +-1 when held (1000 is at
    // once). Mouse movement: the factor on the pixels moved (or the wheel's movement).
    float gravity = 1000.0f;
    float sensitivity = 1.0f;
    // Magnitudes below this read 0.
    float dead = 0.001f;
    // Keys: reversing direction starts from 0 instead of gliding through it.
    bool snap = false;
    bool invert = false;
    MouseAxis axis = MouseAxis::X;  // mouse movement: which movement; the value is pixels x sensitivity

    friend bool operator==(const InputAxis&, const InputAxis&) = default;
};

// The named inputs of the project. Defaults() holds the names the game reads: "Horizontal",
// "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Jump", "Fire1", "Fire2", "Pause".
struct InputSettings {
    std::vector<InputAxis> axes;

    static InputSettings Defaults();
    friend bool operator==(const InputSettings&, const InputSettings&) = default;
};

}  // namespace Platform

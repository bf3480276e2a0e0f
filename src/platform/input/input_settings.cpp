/*
 * Builds the input settings used when a project brings none of its own. Three small helpers each
 * fill an InputAxis for one kind of input, changing only the fields that differ from the struct's
 * defaults, and Defaults() lists the results.
 */
#include "platform/input/input_settings.h"

namespace Platform {

namespace {

// Keys are given negative first, so "Vertical" passes down before up.
InputAxis Keys(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
               KeyCode altPositive) {
    InputAxis a;
    a.name = std::move(name);
    a.negativeButton = negative;
    a.positiveButton = positive;
    a.altNegativeButton = altNegative;
    a.altPositiveButton = altPositive;
    // Movement ramps in and out over a third of a second; reversing is immediate.
    a.gravity = 3.0f;
    a.sensitivity = 3.0f;
    a.snap = true;
    return a;
}

// Gravity stays at its default of 1000, so release is as immediate as the press.
InputAxis Button(std::string name, KeyCode key, KeyCode alt = KeyCode::None) {
    InputAxis a;
    a.name = std::move(name);
    a.positiveButton = key;
    a.altPositiveButton = alt;
    a.sensitivity = 1000.0f;  // pressed is 1 at once
    return a;
}

// The value is movement times sensitivity: 10 pixels at 0.1 read as 1. Dead is 0 so that very
// small movements are not cut off.
InputAxis Mouse(std::string name, MouseAxis axis, float sensitivity) {
    InputAxis a;
    a.name = std::move(name);
    a.type = InputAxisType::MouseMovement;
    a.axis = axis;
    a.sensitivity = sensitivity;
    a.gravity = 0.0f;
    a.dead = 0.0f;
    return a;
}

}  // namespace

InputSettings InputSettings::Defaults() {
    InputSettings s;
    s.axes = {
        Keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D),
        Keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W),
        Mouse("Mouse X", MouseAxis::X, 0.1f),
        Mouse("Mouse Y", MouseAxis::Y, 0.1f),
        Mouse("Mouse ScrollWheel", MouseAxis::Wheel, 0.1f),
        Button("Jump", KeyCode::Space),
        Button("Fire1", KeyCode::LeftControl, KeyCode::Mouse0),
        Button("Fire2", KeyCode::LeftAlt, KeyCode::Mouse1),
        Button("Pause", KeyCode::Escape, KeyCode::P),
    };
    return s;
}

}  // namespace Platform

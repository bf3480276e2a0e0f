#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/input/input_settings.h"

namespace Platform {

// The "input" member of the project settings (content/project.json):
//   {"axes": [{"name": "Horizontal", "negativeButton": "left", "positiveButton": "right",
//              "altNegativeButton": "a", "altPositiveButton": "d"},
//             {"name": "Mouse X", "source": "MouseMovement", "axis": 0, "sensitivity": 0.1,
//              "gravity": 0, "dead": 0, "snap": false}, ...],
//    "buttons": [{"name": "Fire1", "keys": ["left ctrl", "mouse 0"]}, ...]}
// Axes: "source" is "Buttons" (default), "MouseMovement" (axis 0 is x, 1 is y), "Wheel" or
// "Joystick"; left out, gravity and sensitivity are 3, dead 0.001, snap true, invert false.
// Buttons are held while any of their keys is (at once: no ramp). Keys are key names (KeyName),
// "" for none. Anything malformed throws ArgumentError whose message names the member, e.g.
// "axes[3].positiveButton: unknown key 'spcae'"; nothing is half-read.
InputSettings ReadInputSettings(const nlohmann::json& input);
// The same form; entries that only press (no negative keys, no ramp) are written as buttons.
nlohmann::json WriteInputSettings(const InputSettings& settings);

}  // namespace Platform

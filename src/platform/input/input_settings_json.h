#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/input/input_settings.h"

namespace Platform {

// The "input" member of the project settings:
//   {"axes": [{"name": "Horizontal", "negativeButton": "left", "positiveButton": "right",
//              "altNegativeButton": "a", "altPositiveButton": "d", "gravity": 3,
//              "sensitivity": 3, "dead": 0.001, "snap": true},
//             {"name": "Mouse X", "type": "mouseMovement", "axis": "x", "sensitivity": 0.1}, ...]}
// Members left out keep the defaults of InputAxis; "type" is "keyOrButton" (default) or
// "mouseMovement", "axis" is "x", "y" or "wheel", buttons are key names (KeyName).
// Anything malformed throws ArgumentError whose message names the member, e.g.
// "axes[3].positiveButton: unknown key 'spcae'"; nothing is half-read.
InputSettings ReadInputSettings(const nlohmann::json& input);
nlohmann::json WriteInputSettings(const InputSettings& settings);

}  // namespace Platform

/*
 * Registers itself as the follow camera's axis provider at start and from then on answers its axis
 * queries with touch input divided by the stored sensitivity. On destruction it withdraws.
 */
#include "menus/touch_look_input.h"

#include <cmath>

#include "persistence/global_defines.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/services/follow_camera_input.h"
#include "platform/services/touch_input.h"
#include "platform/storage/prefs.h"

namespace Rampart {

void TouchLookInput::OnStart() {
    Platform::FollowCameraInput::SetAxisProvider(this);
    float sensitivity = Platform::Prefs::GetFloat(GlobalDefines::KEY_SENSITIVITY, k_DefaultSensitivity);
    // A divisor of 0 (or a damaged value) would spin the camera without end.
    if (!(sensitivity > 0.0f) || !std::isfinite(sensitivity)) {
        // The negated comparison also catches NaN, for which > is false. Infinity is refused too,
        // as dividing by it would hold the look axes at 0.
        Platform::Log::Warning("[UI] The stored look sensitivity is not a positive number; using the default",
                               this);
        sensitivity = k_DefaultSensitivity;
    }
    // One stored value serves both axes and replaces whatever the fields held before.
    TouchSensitivity_x = sensitivity;
    TouchSensitivity_y = sensitivity;
}

void TouchLookInput::OnDestroy() {
    // Another provider may have registered since; clearing the slot unconditionally would remove
    // that one.
    if (Platform::FollowCameraInput::axisProvider() == this)
        Platform::FollowCameraInput::SetAxisProvider(nullptr);
}

float TouchLookInput::GetAxis(std::string_view axisName) {
    // At the default sensitivity of 10, an input of 5 becomes 0.5.
    if (axisName == "Mouse X") return Platform::TouchInput::GetAxis("Mouse X") / TouchSensitivity_x;
    if (axisName == "Mouse Y") return Platform::TouchInput::GetAxis("Mouse Y") / TouchSensitivity_y;
    return 0.0f;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TouchLookInput) {
    type.Field("TouchSensitivity_x", &Self::TouchSensitivity_x)
        .Field("TouchSensitivity_y", &Self::TouchSensitivity_y);
}

/*
 * Names a touch phase as a static string, so callers never free the result.
 */
#include "platform/input/touch.h"

namespace Platform {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Cancelled:
            return "Cancelled";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace Platform

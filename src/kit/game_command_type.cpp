/*
 * Maps each named command type to a string literal, so callers neither free the result nor worry
 * about its lifetime.
 */
#include "kit/game_command_type.h"

namespace Fieldkit {

const char* ToString(GameCommandType type) {
    switch (type) {
        case GameCommandType::None:
            return "None";
        case GameCommandType::Activate:
            return "Activate";
        case GameCommandType::Deactivate:
            return "Deactivate";
        case GameCommandType::Open:
            return "Open";
        case GameCommandType::Close:
            return "Close";
        case GameCommandType::Spawn:
            return "Spawn";
        case GameCommandType::Destroy:
            return "Destroy";
        case GameCommandType::Start:
            return "Start";
        case GameCommandType::Stop:
            return "Stop";
    }
    // Reached by a value outside the enumerators, such as a cast 9.
    return "?";
}

}  // namespace Fieldkit

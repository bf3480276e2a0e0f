/*
 * Numbers the commands explicitly and declares the function that gives their names.
 */
#pragma once

namespace Fieldkit {

enum class GameCommandType {
    None = 0,
    Activate = 1,
    Deactivate = 2,
    Open = 3,
    Close = 4,
    Spawn = 5,
    Destroy = 6,
    Start = 7,
    Stop = 8
};

const char* ToString(GameCommandType type);

}  // namespace Fieldkit

#pragma once

#include <limits>

#include "kit/game_command_type.h"
#include "platform/scene/component.h"

namespace Fieldkit {

// Base of everything that answers a game command. On creation it registers with the
// GameCommandReceiver on its own object for `interactionType`. An answer can be limited to the
// first command (`isOneShot`), spaced by `coolDown` seconds and put off by `startDelay` seconds.
class GameCommandHandler : public Platform::Component {
public:
    GameCommandType interactionType = GameCommandType::None;
    bool isOneShot = false;
    float coolDown = 0.0f;
    float startDelay = 0.0f;

    bool isTriggered = false;
    // When the last accepted command's action runs (its delay included). Before any command it
    // lies infinitely far back, so the first command is never held up by the cool-down.
    float startTime = -std::numeric_limits<float>::infinity();

    // The handler's action.
    virtual void PerformInteraction() = 0;
    // A command arrived: applies the one-shot and cool-down rules, then executes.
    virtual void OnInteraction();
    // Performs now, or after `startDelay` seconds of game time.
    void ExecuteInteraction();

    // Registers with the receiver on this object; raises MissingReferenceError without one.
    void OnCreate() override;
};

}  // namespace Fieldkit

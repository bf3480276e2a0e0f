#pragma once

#include "kit/game_command_handler.h"
#include "platform/scene/configured_event.h"

namespace Fieldkit {

// Answers a command by raising an event configured in the scene.
class RaiseEvent : public GameCommandHandler {
public:
    Platform::ConfiguredEvent<> onInteraction;

    void PerformInteraction() override { onInteraction.Invoke(); }
};

}  // namespace Fieldkit

#pragma once

#include <vector>

#include "kit/game_command_handler.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

// Answers a command by flipping each target's own active state.
class ToggleObjectActive : public GameCommandHandler {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> targets;

    void PerformInteraction() override {
        for (const auto& target : targets)
            if (target) target->SetActive(!target->activeSelf());
    }
};

}  // namespace Fieldkit

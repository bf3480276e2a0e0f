#pragma once

#include <vector>

#include "kit/game_command_handler.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

// Answers a command by switching its targets on (isEnabled) or off.
class SetObjectActive : public GameCommandHandler {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> targets;
    bool isEnabled = true;

    void PerformInteraction() override {
        for (const auto& target : targets)
            if (target) target->SetActive(isEnabled);
    }
};

}  // namespace Fieldkit

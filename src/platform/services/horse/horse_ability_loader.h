#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {

class HorseController;

// Gives the horse in a play scene the upgrades the player bought for it: on its first frame it
// reads the roster's ability levels of horse `horseIndex` (the chosen horse, "SelectedPlayer",
// when negative) from the preference store and applies them (HorseController::ApplyAbilities).
class HorseAbilityLoader : public Component {
public:
    Ref<HorseController> horse;  // none: the one on this object
    int horseIndex = -1;

    void Apply();
    void OnStart() override { Apply(); }
};

}  // namespace Platform

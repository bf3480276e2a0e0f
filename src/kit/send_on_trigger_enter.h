#pragma once

#include "kit/send_game_command.h"
#include "platform/scene/layer_mask.h"

namespace Platform {
class Collider;
}

namespace Fieldkit {

// Sends its command when a collider on one of `layers` enters this object's trigger.
class SendOnTriggerEnter : public SendGameCommand {
public:
    Platform::LayerMask layers = Platform::LayerMask::Everything();

    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Fieldkit

#pragma once

#include <limits>

#include "kit/game_command_type.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Fieldkit {

class GameCommandReceiver;

// Base of everything that sends a game command to a receiver; variants call Send at their moment
// (a trigger entered, a collision...). A send can be limited to once (`oneShot`) and spaced by
// `coolDown` seconds, and can play a sound `audioDelay` seconds later.
class SendGameCommand : public Platform::Component {
public:
    GameCommandType interactionType = GameCommandType::None;
    Platform::Ref<GameCommandReceiver> interactiveObject;
    bool oneShot = false;
    float coolDown = 0.0f;
    Platform::Ref<Platform::AudioSource> onSendAudio;
    float audioDelay = 0.0f;

    // Game time of the last send; before the first it lies infinitely far back.
    float lastSendTime = -std::numeric_limits<float>::infinity();
    bool isTriggered = false;

    void Send();
};

}  // namespace Fieldkit

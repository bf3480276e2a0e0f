#pragma once

#include "kit/game_command_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"

namespace Fieldkit {

// Answers a command by playing an audio source (the one on this object when none is set).
class PlaySound : public GameCommandHandler {
public:
    Platform::Ref<Platform::AudioSource> audioSource;

    void PerformInteraction() override;
};

}  // namespace Fieldkit

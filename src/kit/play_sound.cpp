/*
 * Starts the configured audio source, or one found on the same object, and logs an error when
 * neither exists.
 */
#include "kit/play_sound.h"

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

void PlaySound::PerformInteraction() {
    Platform::AudioSource* source = audioSource ? audioSource.Get() : Get<Platform::AudioSource>();
    if (!source) {
        Platform::Log::Error("PlaySound has no audio source to play", this);
        return;
    }
    source->Play();
}

}  // namespace Fieldkit

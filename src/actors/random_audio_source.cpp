/*
 * Picks a weighted random clip and plays it on an audio source, by default the one on the same
 * object. Missing sources, missing clips and failed draws are logged and end the call without
 * playing.
 */
#include "actors/random_audio_source.h"

#include <exception>
#include <string>

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void RandomAudioSource::OnEnable() {
    if (!m_Source) m_Source = Get<Platform::AudioSource>();
    if (playOnEnabled) PlayRandomClip();
}

void RandomAudioSource::PlayRandomClip() {
    // Looked up here too, since a caller may ask for a clip before OnEnable has found the source.
    if (!m_Source) m_Source = Get<Platform::AudioSource>();
    PlayRandomClip(m_Source.Get());
}

void RandomAudioSource::PlayRandomClip(Platform::AudioSource* source) {
    if (!source) {
        Platform::Log::Warning("[RANDOM AUDIO SOURCE] Missing audio source", this);
        return;
    }
    Platform::AudioClip* clip = nullptr;
    try {
        clip = clips.WeightedSelection();
    } catch (const std::exception& e) {
        // Weights that add up to nothing: as good as no clips.
        Platform::Log::Error(std::string("[RANDOM AUDIO SOURCE] ") + e.what(), this);
        return;
    }
    // Null comes from an empty list or from a chosen entry that has no clip.
    if (!clip) {
        Platform::Log::Warning("[RANDOM AUDIO SOURCE] Missing audio clips", this);
        return;
    }
    source->clip = clip;
    source->Play();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::RandomAudioSource) {
    type.Field("clips", &Self::clips)
        .Field("playOnEnabled", &Self::playOnEnabled)
        .Method("PlayRandomClip", static_cast<void (Rampart::RandomAudioSource::*)()>(&Self::PlayRandomClip));
}

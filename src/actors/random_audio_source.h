#pragma once

#include "actors/weighted_audio_list.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Plays a clip chosen at random by weight on the audio source of its object.
class RandomAudioSource : public Platform::Component {
public:
    WeightedAudioList clips;
    bool playOnEnabled = false;

    void OnEnable() override;
    void PlayRandomClip();
    void PlayRandomClip(Platform::AudioSource* source);

private:
    Platform::Ref<Platform::AudioSource> m_Source;
};

}  // namespace Rampart

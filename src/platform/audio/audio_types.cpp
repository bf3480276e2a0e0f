// Registration of the audio types: clips, the mixer and its parts as assets, the source component.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/reflection.h"

// Clips come from samples (or a future importer), not from fields: content only refers to them.
PLATFORM_REFLECT(Platform::AudioClip) {}

PLATFORM_REFLECT(Platform::AudioMixerUpdateMode) {
    type.Value("Normal", Self::Normal).Value("UnscaledTime", Self::UnscaledTime);
}

PLATFORM_REFLECT(Platform::AudioMixerGroupSettings) {
    type.Field("name", &Self::name).Field("parent", &Self::parent);
}

PLATFORM_REFLECT(Platform::AudioMixerExposedParameter) {
    type.Field("name", &Self::name).Field("group", &Self::group);
}

PLATFORM_REFLECT(Platform::AudioMixerSnapshotVolume) {
    type.Field("group", &Self::group).Field("volume", &Self::volume);
}

PLATFORM_REFLECT(Platform::AudioMixerSnapshotSettings) {
    type.Field("name", &Self::name).Field("volumes", &Self::volumes);
}

PLATFORM_REFLECT(Platform::AudioMixer) {
    type.Field("updateMode", &Self::updateMode)
        .Field("groups", &Self::groupSettings)
        .Field("exposedParameters", &Self::exposedParameters)
        .Field("snapshots", &Self::snapshotSettings);
}

// Parts of a mixer: made by their mixer, referred to as "MIXER#NAME".
PLATFORM_REFLECT(Platform::AudioMixerGroup) {}

PLATFORM_REFLECT(Platform::AudioMixerSnapshot) {
    type.Method("TransitionTo", &Self::TransitionTo);
}

PLATFORM_REFLECT(Platform::AudioSource) {
    type.Field("clip", &Self::clip)
        .Field("outputAudioMixerGroup", &Self::outputAudioMixerGroup)
        .Field("volume", &Self::volume)
        .Field("pitch", &Self::pitch)
        .Field("loop", &Self::loop)
        .Field("mute", &Self::mute)
        .Field("playOnCreate", &Self::playOnCreate)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop)
        .Method("Pause", &Self::Pause)
        .Method("UnPause", &Self::UnPause);
}

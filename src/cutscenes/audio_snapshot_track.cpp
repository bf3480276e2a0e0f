/*
 * Blends audio mixer snapshots by clip weight and starts each clip's sound. OnGraphStart stores
 * the snapshots and takes the mixer from the first one. ProcessFrame then fills in the weights by
 * the same index, lets PlayAudio start the sound, sets the volume and passes both arrays to the
 * mixer.
 */
#include "cutscenes/audio_snapshot_track.h"

#include "platform/scene/errors.h"
#include "platform/scene/math.h"

namespace Rampart {

void AudioSnapshotBehaviour::PlayAudio(float weight) {
    Platform::AudioSource* source = audioSource.Get();
    if (audioPlayMode == AudioPlayMode::DontPlayAudio) return;
    if (!source || !audioClip || !source->clip) return;
    if (audioPlayMode == AudioPlayMode::PlayAudioIfNotPlaying && source->isPlaying()) return;
    if (weight > Platform::Math::kEpsilon) {
        // m_IsPlaying marks the start as done, so a sound that ends by itself is not started again
        // before the weight has dropped to nothing.
        if (!m_IsPlaying && (source->clip != audioClip || !source->isPlaying())) {
            source->clip = audioClip;
            source->Play();
        }
        m_IsPlaying = true;
    } else {
        m_IsPlaying = false;
    }
}

void AudioSnapshotMixerBehaviour::OnGraphStart(const Platform::GraphContext& context) {
    const std::size_t n = context.inputs.size();
    m_Snapshots.assign(n, nullptr);
    m_CurrentWeights.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        m_Snapshots[i] = Behaviour(context.inputs[i]).snapshot;
    m_Mixer = nullptr;
    // Without clips there is no mixer, and ProcessFrame skips the transition.
    if (n == 0) return;
    Platform::AudioMixerSnapshot* first = m_Snapshots.front().Get();
    if (!first)
        throw Platform::MissingReferenceError("The first clip of an audio snapshot track has no snapshot");
    m_Mixer = first->audioMixer();
}

void AudioSnapshotMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    // The smaller count keeps the index inside both arrays.
    const std::size_t n = std::min(frame.inputs.size(), m_CurrentWeights.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Platform::MixerInput& input = frame.inputs[i];
        AudioSnapshotBehaviour& b = Behaviour(input);
        m_CurrentWeights[i] = input.weight;
        b.PlayAudio(input.weight);
        // Set in DontPlayAudio mode too; a weighted volume of 0.8 at weight 0.5 gives 0.4.
        if (Platform::AudioSource* source = b.audioSource.Get())
            source->volume = b.weightedVolume ? b.volume * input.weight : b.volume;
    }
    if (Platform::AudioMixer* mixer = m_Mixer.Get())
        mixer->TransitionToSnapshots(m_Snapshots, m_CurrentWeights, 0.0f);
}

}  // namespace Rampart

#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

enum class AudioPlayMode { PlayAudio = 0, DontPlayAudio = 1, PlayAudioIfNotPlaying = 2 };

class AudioSnapshotBehaviour : public Platform::CutsceneBehaviour {
public:
    Platform::Ref<Platform::AudioSource> audioSource;
    Platform::Ref<Platform::AudioClip> audioClip;
    Platform::Ref<Platform::AudioMixerSnapshot> snapshot;
    float volume = 1.0f;
    bool weightedVolume = false;
    AudioPlayMode audioPlayMode = AudioPlayMode::PlayAudio;

    // Starts the clip on the source when the clip's weight rises above nothing.
    void PlayAudio(float weight);
    bool isPlaying() const { return m_IsPlaying; }

private:
    bool m_IsPlaying = false;
};

struct AudioSnapshotClip : Platform::TemplateClip<AudioSnapshotBehaviour, Platform::ClipCaps::All> {
    Platform::ExposedReference audioSource;

    std::unique_ptr<Platform::CutsceneBehaviour> CreateBehaviour(
        const Platform::IExposedPropertyTable& table) const {
        auto b = std::make_unique<AudioSnapshotBehaviour>(templateBehaviour);
        b->audioSource = audioSource.Resolve<Platform::AudioSource>(table);
        return b;
    }
};

// Moves the audio mixer to the blend of the clips' snapshots by their weights, at once, and
// plays each clip's sound on its source with the clip's volume.
class AudioSnapshotMixerBehaviour : public Platform::MixerOf<AudioSnapshotBehaviour> {
public:
    void OnGraphStart(const Platform::GraphContext& context) override;
    void ProcessFrame(const Platform::FrameData& frame) override;

private:
    std::vector<Platform::Ref<Platform::AudioMixerSnapshot>> m_Snapshots;
    std::vector<float> m_CurrentWeights;
    Platform::Ref<Platform::AudioMixer> m_Mixer;
};

class AudioSnapshotTrack : public Platform::TrackOf<AudioSnapshotClip, AudioSnapshotMixerBehaviour> {};

}  // namespace Rampart

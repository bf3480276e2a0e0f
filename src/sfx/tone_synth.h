#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "sfx/synth_layer.h"

namespace Tonekit {

// A sound effect made from a recipe (a duration and layers) instead of a recording. When enabled it
// renders the effect once into a 44,100 Hz two-channel clip, caches it under `fxName` for the whole
// run and gives it to the audio source; it can play it itself after a random delay.
class ToneSynth : public Platform::Component {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // Effects are seconds long; a longer recipe is refused rather than filling memory.
    static constexpr float kMaxDuration = 300.0f;

    std::string fxName;
    float duration = 5.0f;
    bool playOnStart = true;
    std::vector<SynthLayer> layers;
    Platform::Ref<Platform::AudioSource> audio;  // empty: the source on the same object

    // The clips rendered so far, by effect name, shared by every synth for the whole run.
    static std::map<std::string, std::unique_ptr<Platform::AudioClip>>& clips();
    static void ClearClips();

    // Gives the audio source the effect's clip, rendering it if the cache has none.
    void Init();
    // Init, then start the audio source.
    void Play();
    // The effect's samples, interleaved stereo (left and right identical).
    std::vector<float> RenderAudio();

    // Renders layers summed over `duration` seconds: floor(duration × 44100 × 2) values, unscaled
    // and unclipped. A NaN, negative or over-long duration renders nothing, with an error.
    static std::vector<float> Render(std::span<SynthLayer> layers, float duration);
    // Whole stereo frames of an effect of that length (0 for a duration Render refuses).
    static int FrameCount(float duration);

    void OnEnable() override;
    void OnStart() override;

private:
    Platform::Routine PlayAfterRandomDelay();
};

}  // namespace Tonekit

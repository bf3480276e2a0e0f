/*
 * Mixes the layers into one interleaved buffer and keeps the result as a clip under the effect's
 * name. Enabling a synth finds or renders its clip and hands it to the audio source; playing
 * repeats that lookup before starting the source. On start, playback can also be scheduled through
 * a routine.
 */
#include "sfx/tone_synth.h"

#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"

namespace Tonekit {

namespace {

bool ValidDuration(float duration) {
    // NaN fails both comparisons, so it is refused without a test of its own.
    return duration >= 0.0f && duration <= ToneSynth::kMaxDuration;
}

}  // namespace

std::map<std::string, std::unique_ptr<Platform::AudioClip>>& ToneSynth::clips() {
    // The map owns the clips through pointers, so a clip keeps its address when other effects are
    // added.
    static std::map<std::string, std::unique_ptr<Platform::AudioClip>> cache;
    return cache;
}

void ToneSynth::ClearClips() {
    // Destroys the cached clips; a synth needs another Init afterwards to get a new one.
    clips().clear();
}

int ToneSynth::FrameCount(float duration) {
    if (!ValidDuration(duration)) return 0;
    return static_cast<int>(std::floor(duration * static_cast<float>(kSampleRate)));
}

std::vector<float> ToneSynth::Render(std::span<SynthLayer> layers, float duration) {
    for (SynthLayer& layer : layers)
        layer.Reset();
    if (!ValidDuration(duration)) {
        Platform::Log::Error("A synth effect needs a duration between 0 and " +
                             std::to_string(static_cast<int>(kMaxDuration)) + " seconds");
        return {};
    }
    // Counts values, two per frame: 0.5 s gives 44,100 values for 22,050 frames.
    const auto n = static_cast<std::size_t>(std::floor(duration * static_cast<float>(kSampleRate) * 2.0f));
    std::vector<float> samples(n, 0.0f);
    // Whole frames only: when n is odd the last slot has no partner and stays silent.
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        float v = 0.0f;
        for (SynthLayer& layer : layers)
            v += layer.Sample(duration);
        samples[i] = v;
        samples[i + 1] = v;
    }
    return samples;
}

std::vector<float> ToneSynth::RenderAudio() {
    return Render(layers, duration);
}

void ToneSynth::Init() {
    if (!audio) audio = Get<Platform::AudioSource>();
    Platform::AudioSource* source = audio.Get();
    if (!source) return;
    auto& cache = clips();
    // The name alone is the key, so the first synth to render under a name decides the clip for
    // later ones that share it.
    auto it = cache.find(fxName);
    Platform::AudioClip* clip = it != cache.end() ? it->second.get() : nullptr;
    if (!clip) {
        const int frames = FrameCount(duration);
        auto made = Platform::AudioClip::Create(sceneObject() ? sceneObject()->name : std::string(), frames,
                                                kChannels, kSampleRate, false);
        std::vector<float> samples = RenderAudio();
        // Render rounds down values and FrameCount rounds down frames, so a length of 2.5 frames
        // gives 5 values for 2 frames; the copy stops at the shorter length.
        std::span<const float> whole(samples.data(), std::min(samples.size(), made->data().size()));
        made->SetData(whole, 0);
        // Taken before the move, which leaves made empty.
        clip = made.get();
        cache[fxName] = std::move(made);
    }
    source->clip = clip;
}

void ToneSynth::Play() {
    Init();
    if (Platform::AudioSource* source = audio.Get()) source->Play();
}

void ToneSynth::OnEnable() {
    Init();
}

void ToneSynth::OnStart() {
    if (playOnStart) Platform::StartRoutine(this, PlayAfterRandomDelay());
}

Platform::Routine ToneSynth::PlayAfterRandomDelay() {
    co_await Platform::WaitSeconds(2.0f * Platform::Random::value());
    Play();
}

}  // namespace Tonekit

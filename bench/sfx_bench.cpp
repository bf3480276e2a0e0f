/*
 * Measures two stages of game sound: synthesising an effect from layers, and mixing many playing
 * sources during a world frame. The first benchmark passes the layers of FourLayerEffect to
 * ToneSynth::Render again and again. The second renders a short tone once, puts it in a clip
 * shared by all its sources, and gives the audio system an output that drops what it receives, so
 * that only the work of the frame is left to measure.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "alloc_counter.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/random.h"
#include "platform/scene/world.h"
#include "sfx/tone_synth.h"

namespace {

using Platform::Curve;
using Tonekit::FilterType;
using Tonekit::OscType;
using Tonekit::SynthLayer;

// A 5-second effect of four layers, two of them filtered with moving cutoffs: a swept low-passed
// saw, band-passed noise, a plain sine and a square with a pitch shape.
std::vector<SynthLayer> FourLayerEffect() {
    // Starts from default layers; whatever is not set below, such as the frequency of the saw,
    // keeps its default.
    std::vector<SynthLayer> layers(4);
    layers[0].oscType = OscType::Saw;
    layers[0].filterType = FilterType::Lowpass;
    layers[0].volumeEnvelope = Curve::Linear(0.0f, 0.8f, 1.0f, 0.0f);
    layers[0].cutoffEnvelope = Curve::Linear(0.0f, 8000.0f, 1.0f, 200.0f);
    layers[0].resonanceEnvelope = Curve::Linear(0.0f, 0.7f, 1.0f, 4.0f);
    layers[1].oscType = OscType::Random;
    layers[1].filterType = FilterType::Bandpass;
    // Rises from silence to 0.5 at 0.1, then falls back to zero at 1.
    layers[1].volumeEnvelope = Curve({{0.0f, 0.0f, 0, 0}, {0.1f, 0.5f, 0, 0}, {1.0f, 0.0f, 0, 0}});
    layers[1].cutoffEnvelope = Curve::Linear(0.0f, 500.0f, 1.0f, 4000.0f);
    layers[1].resonanceEnvelope = Curve::Constant(0.0f, 1.0f, 2.0f);
    layers[2].oscType = OscType::Sin;
    layers[2].oscillatorFrequency = Curve::Constant(0.0f, 1.0f, 220.0f);
    layers[2].volumeEnvelope = Curve::EaseInOut(0.0f, 0.3f, 1.0f, 0.0f);
    layers[3].oscType = OscType::Square;
    // Unlike the envelopes, whose keys run from 0 to 1, these keys lie at 0, π and 2π: the pitch
    // climbs from 110 to 220 and returns.
    layers[3].oscillatorFrequency =
        Curve({{0.0f, 110.0f, 0, 0}, {3.1415927f, 220.0f, 0, 0}, {6.2831855f, 110.0f, 0, 0}});
    layers[3].volumeEnvelope = Curve::Linear(0.0f, 0.2f, 1.0f, 0.2f);
    return layers;
}

void BM_RenderFourLayerEffect(benchmark::State& state) {
    // Also feeds the counter below: 100 renders in 2 s of work make 500 s of sound, or 250 times
    // real time.
    constexpr float kSeconds = 5.0f;
    std::vector<SynthLayer> layers = FourLayerEffect();
    // A fixed seed, set once, starts each run from the same random state; later iterations carry
    // on from wherever the generator stands.
    Platform::Random::InitState(1);
    for (auto _ : state) {
        std::vector<float> samples = Tonekit::ToneSynth::Render(layers, kSeconds);
        benchmark::DoNotOptimize(samples.data());
    }
    // Seconds of sound rendered per second of work: the multiple of real time.
    state.counters["x_realtime"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFourLayerEffect)->Unit(benchmark::kMillisecond);

// An output that wants the sound, so the world mixes every frame.
class DiscardingOutput final : public Platform::IAudioOutput {
public:
    // Differs from the 44100 the clip is created with, so clip and output samples do not line up
    // one to one.
    int sampleRate() const override { return 48000; }
    int channels() const override { return 2; }
    bool audible() const override { return true; }
    void Submit(std::span<const float> samples) override { benchmark::DoNotOptimize(samples.data()); }
};

// 32 looping sources mixed at 48 kHz, one 60 Hz frame per iteration; no allocation once warm.
void BM_MixFrameOf32Sources(benchmark::State& state) {
    Platform::World world;
    world.System<Platform::AudioSystem>().SetOutput(std::make_unique<DiscardingOutput>());
    std::vector<Tonekit::SynthLayer> layers(1);
    std::vector<float> tone = Tonekit::ToneSynth::Render(layers, 1.0f);
    auto clip = Platform::AudioClip::Create("tone", 44100, 2, 44100);
    clip->SetData(tone, 0);
    for (int i = 0; i < 32; ++i) {
        auto* source = world.CreateObject("speaker")->Add<Platform::AudioSource>();
        // The sources get a plain pointer, while the local variable keeps ownership of the clip.
        source->clip = clip.get();
        // Without looping the one-second tone would run out, and later iterations would mix fewer
        // sources.
        source->loop = true;
        // 32 * 0.03 = 0.96, so the sum stays under full scale for samples within ±1.
        source->volume = 0.03f;
        // Speeds run from 0.5 to 2.05, a different one for each source; only i = 10 plays at 1.
        source->pitch = 0.5f + 0.05f * static_cast<float>(i);
        source->Play();
    }
    for (int i = 0; i < 10; ++i)
        world.Frame(1.0f / 60.0f);
    // Opened after the ten warm-up frames, so buffers made on first use are not counted.
    Bench::AllocationScope allocations;
    for (auto _ : state)
        world.Frame(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixFrameOf32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

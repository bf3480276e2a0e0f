/*
 * Checks one synth layer from its raw wave shape up to rendered stereo sound. Low-level tests set
 * a layer's phase and type and read a single value, while the others pass a vector of layers to
 * ToneSynth::Render and measure the samples. Values other than random noise go through a band
 * limiter with a history, so expected first values are divided by its scale. Rendering changes the
 * layers it is given, and tests that need a clean start make new ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "sfx/synth_layer.h"
#include "sfx/tone_synth.h"

namespace {

using Platform::Curve;
using Tonekit::FilterType;
using Tonekit::OscType;
using Tonekit::SynthLayer;
using Tonekit::ToneSynth;

constexpr float kBandLimitScale = 1.0000713f;  // a fresh band limiter's first output is x / this

// Root mean square of the values from index from onward, in double so that long sums keep their
// precision. The index must be below v.size(), or the divisor is zero or wraps around.
float Rms(const std::vector<float>& v, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < v.size(); ++i)
        sum += static_cast<double>(v[i]) * v[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(v.size() - from)));
}

TEST(SynthLayer, OscillatorShapes) {
    struct Case {
        OscType type;
        float phase;
        float value;  // before band limiting
    };
    // The expected values fix where each shape turns: the square flips at pi, PWM at pi / 4, about
    // 0.785. Tan uses half the phase and is held to [-1, 1]: phase 3 gives tan(1.5), about 14,
    // hence 1. An unknown type gives 0.
    const Case cases[] = {
        {OscType::Sin, 1.5707964f, 1.0f},
        {OscType::Tan, 1.0f, std::tan(0.5f)},
        {OscType::Tan, 3.0f, 1.0f},
        {OscType::Tan, 4.0f, -1.0f},
        {OscType::Square, 3.14f, 1.0f},
        {OscType::Square, 3.15f, -1.0f},
        {OscType::Saw, 0.0f, 1.0f},
        {OscType::Saw, 3.1415927f, 0.0f},
        {OscType::Triangle, 0.0f, -1.0f},
        {OscType::Triangle, 3.1415927f, 1.0f},
        {OscType::Triangle, 6.2831855f, -1.0f},
        {OscType::PWM, 0.78f, 1.0f},
        {OscType::PWM, 0.79f, -1.0f},
        {static_cast<OscType>(42), 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.type) << " at " << c.phase);
        // A new layer for each case, because the band limiter's history would shift the second
        // value.
        SynthLayer layer;
        layer.oscType = c.type;
        layer.phase = c.phase;
        EXPECT_NEAR(layer.SampleOsc(), c.value / kBandLimitScale, 1e-6f);
    }
}

TEST(SynthLayer, BandLimiterRecurrenceAndRandomBypass) {
    SynthLayer layer;
    EXPECT_FLOAT_EQ(layer.BandLimit(1.0f), 1.0f / kBandLimitScale);
    // The second output adds the current and the previous input, each over the scale, and
    // subtracts 0.99985754 times the first output.
    EXPECT_FLOAT_EQ(layer.BandLimit(1.0f), 2.0f / kBandLimitScale - 0.99985754f / kBandLimitScale);
    // The start-up error shrinks by a factor of 0.99985754 a step, so it takes about 7000 steps to
    // fall to a third.
    for (int i = 0; i < 200000; ++i)
        layer.BandLimit(1.0f);
    // Gain 1 at 0 Hz; in single precision the pole near -1 leaves a tiny limit cycle around it.
    float a = layer.BandLimit(1.0f), b = layer.BandLimit(1.0f);
    EXPECT_NEAR((a + b) / 2.0f, 1.0f, 1e-6f);
    EXPECT_NEAR(a, 1.0f, 1e-4f);

    SynthLayer noise;
    noise.oscType = OscType::Random;
    Platform::Random::InitState(7);
    float expected = 2.0f * Platform::Random::value() - 1.0f;
    // Drawing the expected value moved the generator on, so it is seeded again for the layer to
    // draw the same number.
    Platform::Random::InitState(7);
    EXPECT_EQ(noise.SampleOsc(), expected);
    // Noise skips the band limiter, so its input and output histories stay untouched.
    EXPECT_EQ(noise.xv[1], 0.0f);
    EXPECT_EQ(noise.yv[1], 0.0f);
}

TEST(SynthLayer, DefaultSinIs440HzAtFullScale) {
    std::vector<SynthLayer> layers(1);
    std::vector<float> s = ToneSynth::Render(layers, 1.0f);
    ASSERT_EQ(s.size(), 88200u);
    float peak = 0.0f;
    int upward = 0;
    // Steps over left and right pairs; the bound i + 2 keeps the look at the next frame inside the
    // vector.
    for (std::size_t i = 0; i + 2 < s.size(); i += 2) {
        ASSERT_EQ(s[i], s[i + 1]);
        peak = std::max(peak, std::fabs(s[i]));
        if (s[i] < 0.0f && s[i + 2] >= 0.0f) ++upward;
    }
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    // A rising zero crossing marks each cycle; one may fall on either end of the second, hence the
    // tolerance.
    EXPECT_NEAR(upward, 440, 1);
}

TEST(SynthLayer, PhaseWrapsOnceAboveTheSampleRate) {
    SynthLayer layer;
    layer.oscillatorFrequency = Curve::Constant(0.0f, 1.0f, 100000.0f);
    layer.oscType = OscType::Triangle;
    layer.Sample(1.0f);
    // One step is about 2.27 turns. A single turn is taken off per sample, so 1.27 turns remain,
    // then 2.54 after the next sample.
    const float step = 100000.0f * SynthLayer::TWOPI / 44100.0f;
    EXPECT_FLOAT_EQ(layer.phase, step - SynthLayer::TWOPI);
    EXPECT_GT(layer.phase, SynthLayer::TWOPI);
    layer.Sample(1.0f);
    EXPECT_NEAR(layer.phase, 2.0f * step - 2.0f * SynthLayer::TWOPI, 1e-4f);
    // Shapes read the unwrapped phase: far past 2π the triangle leaves [-1, 1].
    SynthLayer fresh;
    fresh.oscType = OscType::Triangle;
    fresh.phase = layer.phase;
    EXPECT_LT(fresh.SampleOsc(), -1.5f);
}

TEST(SynthLayer, FiltersShapeTheTone) {
    struct Case {
        FilterType filter;
        float tone, cutoff;
        bool passes;
    };
    const Case cases[] = {
        {FilterType::Lowpass, 5000.0f, 200.0f, false},   {FilterType::Lowpass, 100.0f, 5000.0f, true},
        {FilterType::Highpass, 100.0f, 5000.0f, false},  {FilterType::Highpass, 5000.0f, 200.0f, true},
        {FilterType::Bandpass, 1000.0f, 1000.0f, true},  {FilterType::Bandpass, 8000.0f, 200.0f, false},
        {FilterType::Bandstop, 1000.0f, 1000.0f, false}, {FilterType::Allpass, 1000.0f, 3000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << static_cast<int>(c.filter) << ", tone " << c.tone
                                        << " Hz, cutoff " << c.cutoff << " Hz");
        std::vector<SynthLayer> layers(1);
        layers[0].oscillatorFrequency = Curve::Constant(0.0f, 1.0f, c.tone);
        layers[0].filterType = c.filter;
        // A curve with one key holds its value throughout, so the cutoff doesn't move.
        layers[0].cutoffEnvelope = Curve({{0.0f, c.cutoff, 0.0f, 0.0f}});
        // The lower resonance widens the notch of the band-stop.
        layers[0].resonanceEnvelope =
            Curve({{0.0f, c.filter == FilterType::Bandstop ? 0.5f : 0.7071f, 0.0f, 0.0f}});
        // Skips 4410 values, which is 2205 stereo frames or 0.05 s. A full-scale sine has an RMS
        // of about 0.707, so 0.5 and 0.1 separate passed from blocked tones clearly.
        float rms = Rms(ToneSynth::Render(layers, 0.2f), 4410);  // past the filter's settling
        if (c.passes)
            EXPECT_GT(rms, 0.5f);
        else
            EXPECT_LT(rms, 0.1f);
    }
}

TEST(SynthLayer, RenderLengthsAndSilence) {
    Platform::Log::Clear();
    std::vector<SynthLayer> none;
    std::vector<float> silent = ToneSynth::Render(none, 0.5f);
    EXPECT_EQ(silent.size(), 44100u);
    EXPECT_EQ(Rms(silent, 0), 0.0f);
    EXPECT_TRUE(ToneSynth::Render(none, 0.0f).empty());

    // 1.5 frames: the odd last slot has no partner and stays 0.
    std::vector<SynthLayer> square(1);
    square[0].oscType = OscType::Square;
    std::vector<float> odd = ToneSynth::Render(square, 1.5f / 44100.0f);
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_FLOAT_EQ(odd[0], 1.0f / kBandLimitScale);
    EXPECT_EQ(odd[2], 0.0f);
    EXPECT_EQ(ToneSynth::FrameCount(1.5f / 44100.0f), 1);

    for (float bad : {-1.0f, std::nanf(""), 1000.0f}) {
        // Cleared on each pass, so an error logged for an earlier duration can't satisfy the
        // check.
        Platform::Log::Clear();
        EXPECT_TRUE(ToneSynth::Render(square, bad).empty());
        EXPECT_EQ(ToneSynth::FrameCount(bad), 0);
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "duration"));
    }
}

TEST(SynthLayer, HistoriesCarryOverBetweenRenders) {
    std::vector<SynthLayer> layers(1);
    layers[0].oscType = OscType::Square;
    std::vector<float> first = ToneSynth::Render(layers, 0.01f);
    // The time of the last render stays readable on the layer, just short of the 0.01 s asked for.
    EXPECT_GT(layers[0].time, 0.0099f);
    std::vector<float> second = ToneSynth::Render(layers, 0.01f);
    // Phase and time restart, so a fresh limiter would repeat the first value; this one remembers.
    EXPECT_FLOAT_EQ(first[0], 1.0f / kBandLimitScale);
    EXPECT_NE(first[0], second[0]);
}

}  // namespace

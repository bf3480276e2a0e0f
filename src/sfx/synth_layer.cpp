/*
 * Turns one layer's settings into samples, one per call. Each call reads the oscillator at the
 * current phase, scales it by the volume envelope and, if a filter is chosen, retunes the biquad
 * and runs the value through it. Phase, time and the histories carry over between calls, so
 * samples must be drawn in order, with Reset before a new render.
 */
#include "sfx/synth_layer.h"

#include <cmath>

#include "platform/scene/random.h"

namespace Tonekit {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kSampleStep = 2.2675737e-05f;  // 1 / 44100
}  // namespace

void SynthLayer::Reset() {
    phase = 0.0f;
    time = 0.0f;
}

float SynthLayer::Sample(float duration) {
    // The oscillator is read before the phase moves, so the first sample after Reset is at phase
    // 0, while the envelopes are first read one sample step in.
    const float s = SampleOsc();
    time += kSampleStep;
    const float t = time / duration;
    const float gain = volumeEnvelope.Evaluate(t);
    const float f = oscillatorFrequency.Evaluate(phase);
    // At a constant 440 Hz the phase moves about 0.0627 radians a sample, or one turn in about 100
    // samples.
    phase += f * TWOPI / static_cast<float>(SAMPLERATE);
    // One turn only: a frequency above the sample rate leaves the phase past 2π for a while.
    if (phase > TWOPI) phase -= TWOPI;
    const float x = s * gain;
    if (filterType == FilterType::PassThru) return x;

    // The envelopes are only read when a filter uses them; the coefficients follow every sample.
    const float cutoff = cutoffEnvelope.Evaluate(t);
    const float q = resonanceEnvelope.Evaluate(t);
    switch (filterType) {
        case FilterType::Highpass:
            bqFilter.SetHighPass(cutoff, q);
            break;
        case FilterType::Lowpass:
            bqFilter.SetLowPass(cutoff, q);
            break;
        case FilterType::Bandpass:
            bqFilter.SetBandPass(cutoff, q);
            break;
        case FilterType::Bandstop:
            bqFilter.SetBandStop(cutoff, q);
            break;
        case FilterType::Allpass:
            bqFilter.SetAllPass(cutoff, q);
            break;
        default:
            return x;
    }
    return bqFilter.Update(x);
}

float SynthLayer::SampleOsc() {
    const float p = phase;
    switch (oscType) {
        case OscType::Sin:
            return BandLimit(std::sin(p));
        case OscType::Tan: {
            // The tangent grows without bound near π, hence the clamp: the wave is flat at 1 from
            // π/2 up to π, then at -1 until 3π/2.
            float v = std::tan(p / 2.0f);
            return BandLimit(v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v));
        }
        case OscType::Square:
            return BandLimit(p < kPi ? 1.0f : -1.0f);
        case OscType::Saw:
            return BandLimit(p * -0.31830987f + 1.0f);
        case OscType::Triangle:
            // Rises from -1 at phase 0 to 1 at π, then falls back to -1 at 2π.
            return BandLimit(p < kPi ? p * 0.63661975f - 1.0f : 3.0f - p * 0.63661975f);
        case OscType::PWM:
            // The threshold is π/4, so the pulse is high for one eighth of the turn.
            return BandLimit(p < 0.7853982f ? 1.0f : -1.0f);
        case OscType::Random:
            // Noise ignores the phase and skips the band limiter, so the limiter's history stays
            // as it was.
            return 2.0f * Platform::Random::value() - 1.0f;
    }
    return 0.0f;
}

float SynthLayer::BandLimit(float smp) {
    xv[0] = xv[1];
    xv[1] = smp / 1.0000713f;
    yv[0] = yv[1];
    yv[1] = xv[0] + xv[1] - 0.99985754f * yv[0];
    return yv[1];
}

}  // namespace Tonekit

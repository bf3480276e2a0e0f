#pragma once

#include "platform/scene/curve.h"
#include "sfx/bq_filter.h"
#include "sfx/synth_types.h"

namespace Tonekit {

// One voice of a synthesised effect: an oscillator whose frequency curve shapes each cycle, a
// volume envelope over the effect's normalised time and an optional biquad filter whose cutoff (Hz)
// and resonance (q) follow their own envelopes. The filter and band-limiter histories carry over
// from one render to the next; phase and time restart.
class SynthLayer {
public:
    static constexpr float TWOPI = 6.2831855f;
    static constexpr int SAMPLERATE = 44100;

    OscType oscType = OscType::Sin;
    // Looked up at the oscillator's phase (0 to 2π), not at time.
    Platform::Curve oscillatorFrequency = Platform::Curve::Constant(0.0f, 1.0f, 440.0f);
    Platform::Curve volumeEnvelope = Platform::Curve({{0.0f, 1.0f, 0.0f, 0.0f}});
    FilterType filterType = FilterType::PassThru;
    Platform::Curve cutoffEnvelope = Platform::Curve({{0.0f, 1.0f, 0.0f, 0.0f}});
    Platform::Curve resonanceEnvelope = Platform::Curve({{0.0f, 1.0f, 0.0f, 0.0f}});

    float phase = 0.0f;  // radians
    float time = 0.0f;   // seconds rendered so far
    BQFilter bqFilter;
    float xv[2] = {0.0f, 0.0f};  // band limiter history
    float yv[2] = {0.0f, 0.0f};

    void Reset();
    // The next sample of an effect lasting `duration` seconds; one call per stereo frame.
    float Sample(float duration);
    // The band-limited oscillator value at the current phase.
    float SampleOsc();
    // A first-order low-pass with its corner just below half the sample rate, gain 1 at 0 Hz.
    float BandLimit(float smp);
};

}  // namespace Tonekit

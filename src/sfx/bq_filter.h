#pragma once

namespace Tonekit {

// One second-order recursive filter (biquad) on single-precision samples at 44,100 Hz, with the
// usual cookbook low-pass, high-pass, band-pass (0 dB peak), notch and all-pass tunings normalised
// by a0. Re-tuning leaves the history alone, so a layer can retune it on every sample. NaN in the
// input, the history or the result becomes 0, so one bad tuning costs one silent sample.
class BQFilter {
public:
    static constexpr int sampleRate = 44100;

    // Feed-forward gains of the current input and the two before it (cookbook b0, b1, b2 over a0).
    float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    // Feedback gains of the previous two outputs (cookbook a1, a2 over a0).
    float a3 = 0.0f, a4 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f;  // previous inputs
    float y1 = 0.0f, y2 = 0.0f;  // previous outputs

    float Update(float v);
    // Cookbook denominator (aa0, aa1, aa2) and numerator (b0, b1, b2).
    void SetCoeff(float aa0, float aa1, float aa2, float b0, float b1, float b2);
    // The four shapes below keep freq within (0, 11025] Hz and q at 0.01 or more.
    void SetLowPass(float freq, float q);
    void SetHighPass(float freq, float q);
    void SetBandPass(float freq, float q);
    void SetBandStop(float freq, float q);
    // Takes freq and q as they come: a q of 0 gives invalid gains, and so silence.
    void SetAllPass(float freq, float q);
};

}  // namespace Tonekit

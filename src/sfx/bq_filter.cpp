/*
 * Filters audio one sample at a time from the last two inputs and outputs. A Set method stores
 * five coefficients, already divided by the leading one, and Update applies them. Changing the
 * shape leaves the sample history alone, so it can be done between samples.
 */
#include "sfx/bq_filter.h"

#include <cmath>
#include <limits>

namespace Tonekit {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kMaxFrequency = 11025.0f;  // a quarter of the sample rate

float ZeroIfNaN(float v) {
    return std::isnan(v) ? 0.0f : v;
}

struct Tuning {
    float c, alpha, n;
};

// Shared by the clamped shapes. A NaN frequency counts as the lowest one and a NaN q as the
// smallest q, so a broken envelope gives a dull sound instead of a dead filter.
Tuning Prepare(float freq, float q) {
    constexpr float lowest = std::numeric_limits<float>::denorm_min();
    float f =
        std::isnan(freq) ? lowest : (freq < lowest ? lowest : (freq > kMaxFrequency ? kMaxFrequency : freq));
    // The comparison is written this way round because a NaN q compares false and takes the 0.01
    // branch.
    float qq = q > 0.01f ? q : 0.01f;
    float w0 = f * kTwoPi / static_cast<float>(BQFilter::sampleRate);
    float c = std::cos(w0);
    float s = std::sin(w0);
    float alpha = s / (2.0f * qq);
    return {c, alpha, 1.0f + alpha};
}

}  // namespace

float BQFilter::Update(float v) {
    const float ox1 = x1, ox2 = x2, oy1 = y1, oy2 = y2;
    x2 = ZeroIfNaN(ox1);
    x1 = ZeroIfNaN(v);
    y2 = ZeroIfNaN(oy1);
    // A NaN input makes this sum NaN, but zeros are returned and stored, so the next sample starts
    // from clean history.
    float out = a0 * v + a1 * ox1 + a2 * ox2 - a3 * oy1 - a4 * oy2;
    y1 = ZeroIfNaN(out);
    return y1;
}

void BQFilter::SetCoeff(float aa0, float aa1, float aa2, float b0, float b1, float b2) {
    // The b values weigh inputs and the aa values outputs; aa0 must not be zero.
    a0 = b0 / aa0;
    a1 = b1 / aa0;
    a2 = b2 / aa0;
    a3 = aa1 / aa0;
    a4 = aa2 / aa0;
}

void BQFilter::SetLowPass(float freq, float q) {
    auto [c, alpha, n] = Prepare(freq, q);
    // These weights add up to a gain of 1 at zero frequency.
    a0 = (1.0f - c) / 2.0f / n;
    a1 = (1.0f - c) / n;
    a2 = (1.0f - c) / 2.0f / n;
    a3 = -2.0f * c / n;
    a4 = (1.0f - alpha) / n;
}

void BQFilter::SetHighPass(float freq, float q) {
    auto [c, alpha, n] = Prepare(freq, q);
    // The three input weights sum to zero, so a constant signal is removed.
    a0 = (1.0f + c) / 2.0f / n;
    a1 = -(1.0f + c) / n;
    a2 = (1.0f + c) / 2.0f / n;
    a3 = -2.0f * c / n;
    a4 = (1.0f - alpha) / n;
}

void BQFilter::SetBandPass(float freq, float q) {
    auto [c, alpha, n] = Prepare(freq, q);
    a0 = alpha / n;
    a1 = 0.0f;
    a2 = -alpha / n;
    a3 = -2.0f * c / n;
    a4 = (1.0f - alpha) / n;
}

void BQFilter::SetBandStop(float freq, float q) {
    auto [c, alpha, n] = Prepare(freq, q);
    a0 = 1.0f / n;
    a1 = -2.0f * c / n;
    a2 = 1.0f / n;
    a3 = -2.0f * c / n;
    a4 = (1.0f - alpha) / n;
}

void BQFilter::SetAllPass(float freq, float q) {
    // Takes freq and q as given, without Prepare's limits, so q must not be zero.
    float w0 = freq * kTwoPi / static_cast<float>(sampleRate);
    float c = std::cos(w0);
    float s = std::sin(w0);
    float alpha = s / (q + q);
    float n = 1.0f + alpha;
    a0 = (1.0f - alpha) / n;
    a1 = -2.0f * c / n;
    // Equals 1 for finite n. The input weights mirror the output ones, which shifts phase but
    // keeps every frequency's level.
    a2 = n / n;
    a3 = -2.0f * c / n;
    a4 = (1.0f - alpha) / n;
}

}  // namespace Tonekit

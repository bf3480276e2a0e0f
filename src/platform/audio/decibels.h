#pragma once

#include <cmath>

namespace Platform::Audio {

// Volumes at or below this read as silence.
inline constexpr float kMinDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

inline float DecibelsToGain(float decibels) {
    return decibels <= kMinDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

inline float GainToDecibels(float gain) {
    return gain <= 0.0001f ? kMinDecibels : 20.0f * std::log10(gain);
}

}  // namespace Platform::Audio

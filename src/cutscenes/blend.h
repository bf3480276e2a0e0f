#pragma once

#include "platform/scene/math.h"

namespace Rampart {

// Weighted sums for the blended property tracks: Σ wᵢ·vᵢ, then the default for what is left.
inline Platform::Color AddWeighted(const Platform::Color& sum, const Platform::Color& value, float weight) {
    return {sum.r + value.r * weight, sum.g + value.g * weight, sum.b + value.b * weight,
            sum.a + value.a * weight};
}
inline Platform::Color WithRemainder(const Platform::Color& sum, const Platform::Color& value,
                                     float totalWeight) {
    return AddWeighted(sum, value, 1.0f - totalWeight);
}
inline float WithRemainder(float sum, float value, float totalWeight) {
    return sum + value * (1.0f - totalWeight);
}

}  // namespace Rampart

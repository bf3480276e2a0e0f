#pragma once

#include <vector>

namespace Fieldkit {

// Camera planes and per-layer draw distances for quality levels from `minimumQualitySetting` up.
struct QualitySpecificSettings {
    static constexpr int k_LayerCount = 32;

    int minimumQualitySetting = 0;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    // One per layer; 0 means the far plane. Passed to the camera as it is.
    std::vector<float> distances = std::vector<float>(k_LayerCount, 0.0f);
};

}  // namespace Fieldkit

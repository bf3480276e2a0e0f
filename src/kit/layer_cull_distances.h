#pragma once

#include <vector>

#include "kit/quality_cull_settings.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Fieldkit {

// Sets its camera's planes and per-layer draw distances from the entry that fits the device's
// quality level, and gives shaders the distances as fractions of the depth range under
// "_LayerCullDistances" (so they can fade objects out before they are culled).
class LayerCullDistances : public Platform::Component {
public:
    static constexpr const char* k_ShaderGlobal = "_LayerCullDistances";

    std::vector<QualitySpecificSettings> settings;
    int pickedSetting = 0;
    std::vector<float> computedDistances;

    // The entry with the highest minimum not above the current level (the first of equals), or 0.
    void FindSettings();
    void ComputeLayerCullDistances();

    Platform::Camera* camera() const { return m_Camera.Get(); }

    void OnEnable() override;
    void OnStart() override { ComputeLayerCullDistances(); }

private:
    Platform::Ref<Platform::Camera> m_Camera;
};

}  // namespace Fieldkit

/*
 * Picks a settings entry by quality level, applies it to the camera and publishes the distances as
 * a global shader array. OnEnable must have found the camera before ComputeLayerCullDistances can
 * apply anything. Each computation picks the entry anew, and neither camera nor shader is touched
 * until the checks have passed.
 */
#include "kit/layer_cull_distances.h"

#include <cmath>
#include <string>

#include "platform/render/quality_settings.h"
#include "platform/render/shader.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

void LayerCullDistances::OnEnable() {
    m_Camera = Get<Platform::Camera>();
}

void LayerCullDistances::FindSettings() {
    const int quality = Platform::QualitySettings::GetQualityLevel();
    int best = -1;
    int picked = -1;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const int minimum = settings[i].minimumQualitySetting;
        // With minimums 0, 2, 2, 5 and level 3, entry 1 wins: entry 2 only ties, and entry 3 needs
        // a higher level.
        if (quality >= minimum && minimum > best) {
            best = minimum;
            picked = static_cast<int>(i);
        }
    }
    pickedSetting = picked < 0 ? 0 : picked;
}

void LayerCullDistances::ComputeLayerCullDistances() {
    FindSettings();
    // An empty list also yields index 0, which this check stops.
    if (pickedSetting < 0 || pickedSetting >= static_cast<int>(settings.size())) return;
    const QualitySpecificSettings& entry = settings[static_cast<std::size_t>(pickedSetting)];
    Platform::Camera* cam = m_Camera.Get();
    if (!cam) {
        Platform::Log::Error("LayerCullDistances needs a camera on its object", this);
        return;
    }
    const float range = entry.farPlane - entry.nearPlane;
    // Written as a negated comparison so that a NaN range fails too.
    if (!std::isfinite(entry.nearPlane) || !std::isfinite(entry.farPlane) || !(range > 0.0f)) {
        Platform::Log::Error("LayerCullDistances: entry " + std::to_string(pickedSetting) +
                                 " needs finite planes with the far plane beyond the near plane",
                             this);
        return;
    }
    cam->farClipPlane = entry.farPlane;
    cam->nearClipPlane = entry.nearPlane;
    cam->SetLayerCullDistances(entry.distances);
    cam->layerCullSpherical = true;

    computedDistances.resize(entry.distances.size());
    // With planes at 0.5 and 200.5 the range is 200, so a distance of 50 becomes 0.25.
    for (std::size_t i = 0; i < entry.distances.size(); ++i)
        computedDistances[i] = entry.distances[i] / range;
    static const int id = Platform::Shader::PropertyToID(k_ShaderGlobal);
    Platform::Shader::SetGlobalFloatArray(id, computedDistances);
}

}  // namespace Fieldkit

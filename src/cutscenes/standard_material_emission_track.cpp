/*
 * Mixes the clips' emission colours into one material of the bound renderer. The first usable
 * frame picks the material, saves its colour and marks the clips that share its index; later
 * frames blend with those results. The stop writes the saved colour back and clears the flag, so
 * the next run picks again.
 */
#include "cutscenes/standard_material_emission_track.h"

#include <vector>

#include "cutscenes/blend.h"
#include "platform/render/shader.h"

namespace Rampart {

void StandardMaterialEmissionMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* renderer = static_cast<Platform::Renderer*>(frame.boundObject);
    if (!renderer || frame.inputs.empty()) return;
    const int index = Behaviour(frame.inputs.front()).materialIndex;
    if (!m_FirstFrameHappened) {
        // Returning before the flag is set means an index out of range is checked again next
        // frame, and no colour is written meanwhile.
        if (index < 0 || index >= renderer->materialCount()) return;
        const std::vector<Platform::Material*> own = renderer->materials();
        m_Material = own[static_cast<std::size_t>(index)];
        m_EmissionId = Platform::Shader::PropertyToID(k_EmissionColor);
        m_DefaultColor = m_Material->GetColor(m_EmissionId);
        // Settled once per run: with indices 0, 1, 0 the middle clip is left out, and its weight
        // adds to neither the colour nor the total.
        for (const Platform::MixerInput& input : frame.inputs) {
            StandardMaterialEmissionBehaviour& b = Behaviour(input);
            b.materialIndicesMatch = b.materialIndex == index;
        }
        m_FirstFrameHappened = true;
    }
    Platform::Material* material = m_Material.Get();
    if (!material) return;
    Platform::Color color = Platform::Color::Clear();
    float total = 0.0f;
    for (const Platform::MixerInput& input : frame.inputs) {
        const StandardMaterialEmissionBehaviour& b = Behaviour(input);
        if (!b.materialIndicesMatch) continue;
        color = AddWeighted(color, b.color, input.weight);
        total += input.weight;
    }
    material->SetColor(m_EmissionId, WithRemainder(color, m_DefaultColor, total));
}

void StandardMaterialEmissionMixerBehaviour::OnGraphStop(const Platform::GraphContext&) {
    if (!m_FirstFrameHappened) return;
    if (Platform::Material* material = m_Material.Get()) material->SetColor(m_EmissionId, m_DefaultColor);
    m_FirstFrameHappened = false;
}

}  // namespace Rampart

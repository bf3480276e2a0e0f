/*
 * Builds a full set of materials for each clip and points the renderer at one set per frame. Setup
 * copies the renderer's materials as the defaults and has each clip build its set through
 * SetMaterials. ProcessFrame then picks a set, and Apply passes its raw pointers to the renderer,
 * while the shared pointers in the set keep the copies alive. OnBehaviourDestroy puts the original
 * references back before it drops the defaults.
 */
#include "cutscenes/material_switcher_track.h"

namespace Rampart {

bool MaterialSwitcherBehaviour::SetMaterials(std::span<const Platform::Ref<Platform::Material>> shared) {
    const int count = static_cast<int>(shared.size());
    // All pairs are checked before anything is built, so a failure leaves the materials as they
    // were.
    for (const MaterialIndexPair& pair : materialIndexPairs)
        if (!pair.replacementMaterial || pair.materialIndexToReplace < 0 ||
            pair.materialIndexToReplace >= count)
            return false;
    materials.assign(shared.size(), nullptr);
    for (std::size_t i = 0; i < shared.size(); ++i) {
        const Platform::Material* source = nullptr;
        // There is no break, so the last pair that names a slot wins.
        for (const MaterialIndexPair& pair : materialIndexPairs)
            if (pair.materialIndexToReplace == static_cast<int>(i)) source = pair.replacementMaterial.Get();
        if (!source) source = shared[i].Get();
        if (source) materials[i] = std::make_shared<Platform::Material>(*source);
    }
    setupCorrectly = true;
    return true;
}

bool MaterialSwitcherMixerBehaviour::Setup(Platform::Renderer& renderer,
                                           std::span<const Platform::MixerInput> inputs) {
    m_Renderer = &renderer;
    m_OriginalSharedMaterials = renderer.sharedMaterialRefs();
    m_DefaultMaterials.assign(m_OriginalSharedMaterials.size(), nullptr);
    for (std::size_t i = 0; i < m_OriginalSharedMaterials.size(); ++i)
        if (const Platform::Material* m = m_OriginalSharedMaterials[i].Get())
            m_DefaultMaterials[i] = std::make_shared<Platform::Material>(*m);
    m_HasDefaults = true;
    for (const Platform::MixerInput& input : inputs)
        if (!Behaviour(input).SetMaterials(m_OriginalSharedMaterials)) return false;
    return true;
}

void MaterialSwitcherMixerBehaviour::Apply(Platform::Renderer& renderer,
                                           const std::vector<std::shared_ptr<Platform::Material>>& set) {
    m_Slots.resize(set.size());
    for (std::size_t i = 0; i < set.size(); ++i)
        m_Slots[i] = set[i].get();
    renderer.SetSharedMaterials(m_Slots);
}

void MaterialSwitcherMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* renderer = static_cast<Platform::Renderer*>(frame.boundObject);
    if (!renderer) return;
    if (!m_FirstFrameHappened) {
        // Read before Setup, which sets m_HasDefaults: the first frame sees false and stops below,
        // the second runs Setup again and goes on if it succeeds. While a pair is invalid, Setup
        // repeats each frame and nothing is applied.
        const bool existed = m_HasDefaults;
        const bool ok = Setup(*renderer, frame.inputs);
        m_FirstFrameHappened = existed && ok;
        if (!m_FirstFrameHappened) return;
        m_Slots.reserve(m_DefaultMaterials.size());
    }
    // The defaults show when no clip has weight; among several weighted clips the last input wins.
    const std::vector<std::shared_ptr<Platform::Material>>* chosen = &m_DefaultMaterials;
    for (const Platform::MixerInput& input : frame.inputs) {
        const MaterialSwitcherBehaviour& b = Behaviour(input);
        if (input.weight > 0.0f && b.setupCorrectly) chosen = &b.materials;
    }
    Apply(*renderer, *chosen);
}

void MaterialSwitcherMixerBehaviour::OnBehaviourDestroy(const Platform::GraphContext&) {
    if (!m_FirstFrameHappened) return;
    m_FirstFrameHappened = false;
    if (m_HasDefaults)
        if (Platform::Renderer* renderer = m_Renderer.Get())
            renderer->SetSharedMaterialRefs(m_OriginalSharedMaterials);
    m_DefaultMaterials.clear();
    m_HasDefaults = false;
}

}  // namespace Rampart

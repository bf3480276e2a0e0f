#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

// A material put into one slot of the bound renderer.
struct MaterialIndexPair {
    Platform::Ref<Platform::Material> replacementMaterial;
    int materialIndexToReplace = 0;
};

class MaterialSwitcherBehaviour : public Platform::CutsceneBehaviour {
public:
    std::vector<MaterialIndexPair> materialIndexPairs;
    // The clip's full set of materials, made from the renderer's ones with the replacements in.
    std::vector<std::shared_ptr<Platform::Material>> materials;
    bool setupCorrectly = false;

    // Fails (false) when a pair has no replacement or names a slot that is not there.
    bool SetMaterials(std::span<const Platform::Ref<Platform::Material>> shared);
};

struct MaterialSwitcherClip
    : Platform::TemplateClip<MaterialSwitcherBehaviour, Platform::ClipCaps::Extrapolation> {};

// Swaps the bound renderer's materials for those of the playing clip. The first evaluated frame
// only prepares copies; from the next one the materials are applied. When the graph goes, the
// renderer gets its own materials back.
class MaterialSwitcherMixerBehaviour : public Platform::MixerOf<MaterialSwitcherBehaviour> {
public:
    void SetInputCount(int count) { m_InputCount = count; }
    void ProcessFrame(const Platform::FrameData& frame) override;
    void OnBehaviourDestroy(const Platform::GraphContext& context) override;

private:
    bool Setup(Platform::Renderer& renderer, std::span<const Platform::MixerInput> inputs);
    void Apply(Platform::Renderer& renderer, const std::vector<std::shared_ptr<Platform::Material>>& set);

    int m_InputCount = 0;
    Platform::Ref<Platform::Renderer> m_Renderer;
    std::vector<Platform::Ref<Platform::Material>> m_OriginalSharedMaterials;
    std::vector<std::shared_ptr<Platform::Material>> m_DefaultMaterials;
    bool m_HasDefaults = false;
    bool m_FirstFrameHappened = false;
    std::vector<Platform::Material*> m_Slots;  // reused for every change of the renderer's slots
};

class MaterialSwitcherTrack
    : public Platform::TrackOf<MaterialSwitcherClip, MaterialSwitcherMixerBehaviour, Platform::Renderer> {
protected:
    void OnCreateMixer(MaterialSwitcherMixerBehaviour& mixer, const Platform::GraphContext&,
                       int inputCount) override {
        mixer.SetInputCount(inputCount);
    }
};

}  // namespace Rampart

#pragma once

#include <memory>

#include "platform/render/renderer.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

class StandardMaterialEmissionBehaviour : public Platform::CutsceneBehaviour {
public:
    int materialIndex = 0;
    Platform::Color color = Platform::Color::Black();
    bool materialIndicesMatch = true;
};

struct StandardMaterialEmissionClip
    : Platform::TemplateClip<StandardMaterialEmissionBehaviour, Platform::ClipCaps::All> {};

// Blends the emission colour of one material of the bound renderer. On the first frame the
// renderer gets its own copies of its materials, so the change stays on this renderer; the first
// clip names the material, and clips naming another one are marked and left out. The material's
// own emission comes back when the graph stops.
class StandardMaterialEmissionMixerBehaviour : public Platform::MixerOf<StandardMaterialEmissionBehaviour> {
public:
    static constexpr const char* k_EmissionColor = "_EmissionColor";

    void ProcessFrame(const Platform::FrameData& frame) override;
    void OnGraphStop(const Platform::GraphContext& context) override;

private:
    Platform::Ref<Platform::Material> m_Material;
    bool m_FirstFrameHappened = false;
    Platform::Color m_DefaultColor;
    int m_EmissionId = 0;
};

class StandardMaterialEmissionTrack
    : public Platform::TrackOf<StandardMaterialEmissionClip, StandardMaterialEmissionMixerBehaviour,
                               Platform::Renderer> {};

}  // namespace Rampart

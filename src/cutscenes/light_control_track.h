#pragma once

#include <memory>

#include "platform/render/light.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

class LightControlBehaviour : public Platform::CutsceneBehaviour {
public:
    Platform::Color color = Platform::Color::White();
    float intensity = 1.0f;
    float bounceIntensity = 1.0f;
    float range = 10.0f;
};

struct LightControlClip : Platform::TemplateClip<LightControlBehaviour, Platform::ClipCaps::Blending> {};

// Blends the bound light from the values it had on the first frame towards the clips' values.
// The light gets its own values back when the graph is torn down.
class LightControlMixerBehaviour : public Platform::MixerOf<LightControlBehaviour> {
public:
    void ProcessFrame(const Platform::FrameData& frame) override;
    void OnBehaviourDestroy(const Platform::GraphContext& context) override;

private:
    Platform::Ref<Platform::Light> m_TrackBinding;
    bool m_FirstFrameHappened = false;
    Platform::Color m_DefaultColor;
    float m_DefaultIntensity = 0.0f;
    float m_DefaultBounceIntensity = 0.0f;
    float m_DefaultRange = 0.0f;
};

class LightControlTrack
    : public Platform::TrackOf<LightControlClip, LightControlMixerBehaviour, Platform::Light> {};

}  // namespace Rampart

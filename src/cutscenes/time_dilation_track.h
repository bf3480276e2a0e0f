#pragma once

#include <memory>

#include "platform/sequencer/track_asset.h"

namespace Rampart {

class TimeDilationBehaviour : public Platform::CutsceneBehaviour {
public:
    float timeScale = 1.0f;
};

struct TimeDilationClip
    : Platform::TemplateClip<TimeDilationBehaviour, Platform::ClipCaps::BlendingAndExtrapolation> {};

// Slows or speeds the game: the global time scale is the blend of the clips' scales with the
// scale the game had when the graph was built, which comes back when the graph stops.
class TimeDilationMixerBehaviour : public Platform::MixerOf<TimeDilationBehaviour> {
public:
    TimeDilationMixerBehaviour();
    void ProcessFrame(const Platform::FrameData& frame) override;
    void OnGraphStop(const Platform::GraphContext& context) override;
    void OnBehaviourDestroy(const Platform::GraphContext& context) override;

    float rememberedTimeScale() const { return m_OldTimeScale; }

private:
    float m_OldTimeScale = 1.0f;
};

class TimeDilationTrack : public Platform::TrackOf<TimeDilationClip, TimeDilationMixerBehaviour> {};

}  // namespace Rampart

/*
 * Carries a destination from the clip's exposed reference to a navigation agent. The clip resolves
 * the reference into a new behaviour, and the mixer reads the target from there and orders the
 * bound agent to it. The flag that marks the order as given lives on the behaviour, so each clip
 * keeps its own.
 */
#pragma once

#include <memory>

#include "platform/nav/nav_agent.h"
#include "platform/scene/transform.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

// Sends the bound navigation agent to a destination once per graph start, when the clip's
// weight passes one half.
class PathfinderControlBehaviour : public Platform::CutsceneBehaviour {
public:
    Platform::Ref<Platform::Transform> destination;
    // Set by the mixer after SetDestination; without it a clip held above half weight would give
    // the order again every frame.
    bool destinationSet = false;

    void OnGraphStart(const Platform::GraphContext&) override { destinationSet = false; }
};

struct PathfinderControlClip : Platform::TemplateClip<PathfinderControlBehaviour, Platform::ClipCaps::None> {
    Platform::ExposedReference destination;

    std::unique_ptr<Platform::CutsceneBehaviour> CreateBehaviour(
        const Platform::IExposedPropertyTable& table) const {
        auto b = std::make_unique<PathfinderControlBehaviour>(templateBehaviour);
        b->destination = destination.Resolve<Platform::Transform>(table);
        return b;
    }
};

class PathfinderControlMixerBehaviour : public Platform::MixerOf<PathfinderControlBehaviour> {
public:
    void ProcessFrame(const Platform::FrameData& frame) override;
};

class PathfinderControlTrack
    : public Platform::TrackOf<PathfinderControlClip, PathfinderControlMixerBehaviour, Platform::NavAgent> {};

}  // namespace Rampart

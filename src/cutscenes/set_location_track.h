#pragma once

#include <memory>

#include "platform/scene/math.h"
#include "platform/scene/transform.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

// Puts the bound transform at a fixed place and orientation while a clip plays alone.
class SetLocationBehaviour : public Platform::CutsceneBehaviour {
public:
    Platform::Vector3 position{0.0f};
    Platform::Vector3 eulerAngles{0.0f};  // degrees
};

struct SetLocationClip : Platform::TemplateClip<SetLocationBehaviour, Platform::ClipCaps::None> {};

class SetLocationMixerBehaviour : public Platform::MixerOf<SetLocationBehaviour> {
public:
    void ProcessFrame(const Platform::FrameData& frame) override;
};

class SetLocationTrack
    : public Platform::TrackOf<SetLocationClip, SetLocationMixerBehaviour, Platform::Transform> {};

}  // namespace Rampart

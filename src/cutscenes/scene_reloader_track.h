#pragma once

#include <memory>

#include "platform/scene/scene_object.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

// A clip that reloads the scene holding the bound object while it plays alone.
class SceneReloaderBehaviour : public Platform::CutsceneBehaviour {};

struct SceneReloaderClip : Platform::TemplateClip<SceneReloaderBehaviour, Platform::ClipCaps::None> {};

// Asks for an asynchronous load of the bound object's scene on every frame a clip plays alone.
class SceneReloaderMixerBehaviour : public Platform::MixerOf<SceneReloaderBehaviour> {
public:
    void ProcessFrame(const Platform::FrameData& frame) override;
};

class SceneReloaderTrack
    : public Platform::TrackOf<SceneReloaderClip, SceneReloaderMixerBehaviour, Platform::SceneObject> {};

}  // namespace Rampart

#pragma once

#include <memory>

#include "kit/player_input.h"
#include "platform/sequencer/track_asset.h"

namespace Rampart {

// Switches the player's input on or off while a clip plays alone: cutscenes take control from
// the player and give it back.
class CutsceneScriptControlBehaviour : public Platform::CutsceneBehaviour {
public:
    Platform::Ref<Fieldkit::PlayerInput> playerInput;
    bool playerInputEnabled = false;
    bool useRootMotion = false;  // kept for content; nothing reads it
};

struct CutsceneScriptControlClip
    : Platform::TemplateClip<CutsceneScriptControlBehaviour, Platform::ClipCaps::None> {
    Platform::ExposedReference playerInput;

    std::unique_ptr<Platform::CutsceneBehaviour> CreateBehaviour(
        const Platform::IExposedPropertyTable& table) const {
        auto b = std::make_unique<CutsceneScriptControlBehaviour>(templateBehaviour);
        b->playerInput = playerInput.Resolve<Fieldkit::PlayerInput>(table);
        return b;
    }
};

class CutsceneScriptControlMixerBehaviour : public Platform::MixerOf<CutsceneScriptControlBehaviour> {
public:
    void ProcessFrame(const Platform::FrameData& frame) override;
};

class CutsceneScriptControlTrack
    : public Platform::TrackOf<CutsceneScriptControlClip, CutsceneScriptControlMixerBehaviour> {};

}  // namespace Rampart

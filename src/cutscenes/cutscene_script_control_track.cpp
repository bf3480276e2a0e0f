/*
 * Applies each clip's on/off value to its player input, but only at a weight of about 1; nothing
 * here undoes it, so the value stays after the clip ends.
 */
#include "cutscenes/cutscene_script_control_track.h"

#include "platform/scene/math.h"

namespace Rampart {

void CutsceneScriptControlMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    for (const Platform::MixerInput& input : frame.inputs) {
        if (!Platform::Math::Approximately(input.weight, 1.0f)) continue;
        const CutsceneScriptControlBehaviour& b = Behaviour(input);
        if (Fieldkit::PlayerInput* player = b.playerInput.Get()) player->SetEnabled(b.playerInputEnabled);
    }
}

}  // namespace Rampart

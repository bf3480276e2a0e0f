/*
 * Writes a clip's position and Euler angles to the bound transform on each frame its weight is
 * about 1. The earlier pose is neither saved nor put back here.
 */
#include "cutscenes/set_location_track.h"

namespace Rampart {

void SetLocationMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* transform = static_cast<Platform::Transform*>(frame.boundObject);
    if (!transform) return;
    for (const Platform::MixerInput& input : frame.inputs) {
        if (!Platform::Math::Approximately(input.weight, 1.0f)) continue;
        const SetLocationBehaviour& b = Behaviour(input);
        transform->SetPosition(b.position);
        transform->SetEulerAngles(b.eulerAngles);
    }
}

}  // namespace Rampart

/*
 * Checks the clips each frame and sends the bound agent to the destination of a clip above half
 * weight, setting destinationSet so the order goes out once.
 */
#include "cutscenes/pathfinder_control_track.h"

namespace Rampart {

void PathfinderControlMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* agent = static_cast<Platform::NavAgent*>(frame.boundObject);
    if (!agent) return;
    for (const Platform::MixerInput& input : frame.inputs) {
        PathfinderControlBehaviour& b = Behaviour(input);
        if (input.weight <= 0.5f || b.destinationSet) continue;
        Platform::Transform* destination = b.destination.Get();
        // The flag stays false here, so the next frame tries again.
        if (!destination || !agent->isOnNavMesh()) continue;
        agent->SetDestination(destination->position());
        b.destinationSet = true;
    }
}

}  // namespace Rampart

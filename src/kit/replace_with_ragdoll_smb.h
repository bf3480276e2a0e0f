#pragma once

#include "platform/anim/state_behaviour.h"

namespace Fieldkit {

// Replaces the animator's enemy with its ragdoll when the state (or the sub-state machine) it sits
// on is left.
class ReplaceWithRagdollSMB : public Platform::StateBehaviourOf<ReplaceWithRagdollSMB> {
public:
    void OnStateExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state,
                     int layer) override;
    void OnStateMachineExit(Platform::Animator& animator, int stateMachinePathHash) override;

private:
    static void ReplaceOn(Platform::Animator& animator);
};

}  // namespace Fieldkit

/*
 * Routes both ways of leaving an animator state into one call of Replace, whose own guard makes a
 * second exit harmless. An animator whose object has no ReplaceWithRagdoll is left alone.
 */
#include "kit/replace_with_ragdoll_smb.h"

#include "kit/replace_with_ragdoll.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

void ReplaceWithRagdollSMB::OnStateExit(Platform::Animator& animator, const Platform::AnimatorStateInfo&,
                                        int) {
    ReplaceOn(animator);
}

void ReplaceWithRagdollSMB::OnStateMachineExit(Platform::Animator& animator, int) {
    ReplaceOn(animator);
}

void ReplaceWithRagdollSMB::ReplaceOn(Platform::Animator& animator) {
    if (auto* replace = animator.Get<ReplaceWithRagdoll>()) replace->Replace();
}

}  // namespace Fieldkit

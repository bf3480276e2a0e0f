/*
 * Gives every listed component that is active and enabled its step for the frame, on the world's
 * unscaled time or on the deltaTime passed in, as its own setting asks.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/world.h"

namespace Platform {

void AnimationSystem::AfterUpdate(float deltaTime) {
    const float unscaled = m_world.clock().unscaledDeltaTime;
    m_animators.ForEach([&](Animator& a) {
        if (a.isActiveAndEnabled())
            a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime);
    });
    m_players.ForEach([&](ClipPlayer& p) {
        if (p.isActiveAndEnabled()) p.Step(p.useUnscaledTime ? unscaled : deltaTime);
    });
}

}  // namespace Platform

/*
 * Looks up the clip player on its own object at start and forwards clip names to it; without one,
 * Play does nothing.
 */
#include "hud/play_animation.h"

#include "platform/scene/reflection.h"

namespace Rampart {

void PlayAnimation::OnStart() {
    m_Animation = Get<Platform::ClipPlayer>();
}

void PlayAnimation::Play(const std::string& animationName) {
    if (Platform::ClipPlayer* player = m_Animation.Get()) player->Play(animationName);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PlayAnimation) {
    type.Method("Play", &Self::Play);
}

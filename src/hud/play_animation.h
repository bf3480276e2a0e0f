#pragma once

#include <string>

#include "platform/anim/clip_player.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Plays a named clip of the clip player on its object (bound to buttons and clip events).
class PlayAnimation : public Platform::Component {
public:
    void Play(const std::string& animationName);
    void OnStart() override;

private:
    Platform::Ref<Platform::ClipPlayer> m_Animation;
};

}  // namespace Rampart

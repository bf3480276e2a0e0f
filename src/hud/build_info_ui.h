#pragma once

#include <string>

#include "platform/anim/clip_player.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

class Tower;
class TowerUI;

// The panel that slides in while a tower is being placed. The ends of its show and hide clips
// call ShowEnd and HideEnd.
class BuildInfoUI : public Platform::Component {
public:
    enum class AnimationState { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

    Platform::Ref<Platform::ClipPlayer> anim;
    std::string showClipName = "Show";
    std::string hideClipName = "Hide";

    AnimationState state() const { return m_State; }

    virtual void Show(Tower* tower);
    virtual void Hide();
    void ShowEnd() { m_State = AnimationState::Shown; }
    void HideEnd() { m_State = AnimationState::Hidden; }
    void OnCreate() override;

private:
    // Plays the clip and tells whether it is still running (false without a player or clip).
    bool PlayClip(const std::string& name, bool jumpToEnd);

    Platform::Ref<TowerUI> m_TowerUI;
    AnimationState m_State = AnimationState::Hidden;
};

}  // namespace Rampart

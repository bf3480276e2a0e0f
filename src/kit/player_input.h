#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace Fieldkit {

// The one place where the character kit reads the player's input. Each frame it samples the named
// axes and buttons; readers go through the getters, which two independent blocks can mute: one
// owned by the character (playerControllerInputBlocked) and one by outside systems such as menus
// (ReleaseControl / GainControl). Pause is never muted. A press of "Fire1" becomes a short attack
// pulse so that the character sees a tap for a few frames.
class PlayerInput : public Platform::Component {
public:
    static constexpr float k_AttackInputDuration = 0.03f;

    // Written by the character that owns it; this class never changes it.
    bool playerControllerInputBlocked = false;

    // The registered instance, or null.
    static PlayerInput* Instance() { return s_Instance.Get(); }

    Platform::Vector2 MoveInput() const { return Blocked() ? Platform::Vector2(0.0f) : m_Movement; }
    Platform::Vector2 CameraInput() const { return Blocked() ? Platform::Vector2(0.0f) : m_Camera; }
    bool JumpInput() const { return m_Jump && !Blocked(); }
    bool Attack() const { return m_Attack && !Blocked(); }
    bool Pause() const { return m_Pause; }

    bool HaveControl() const { return !m_ExternalInputBlocked; }
    void ReleaseControl() { m_ExternalInputBlocked = true; }
    void GainControl() { m_ExternalInputBlocked = false; }

    // Registers this instance; a second live instance raises an error and stays unregistered.
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool Blocked() const { return playerControllerInputBlocked || m_ExternalInputBlocked; }
    Platform::Routine AttackWait();

    static inline Platform::Ref<PlayerInput> s_Instance;

    Platform::Vector2 m_Movement{0.0f};
    Platform::Vector2 m_Camera{0.0f};
    bool m_Jump = false;
    bool m_Attack = false;
    bool m_Pause = false;
    bool m_ExternalInputBlocked = false;
    Platform::WaitSeconds m_AttackInputWait{k_AttackInputDuration};
    Platform::RoutineHandle m_AttackWaitCoroutine;
};

}  // namespace Fieldkit

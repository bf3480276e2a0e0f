#include "kit/player_input.h"

#include "platform/input/input.h"
#include "platform/scene/errors.h"
#include "platform/scene/scene_object.h"
#include "platform/services/touch_input.h"

namespace Fieldkit {

using Platform::Input;

void PlayerInput::OnCreate() {
    m_AttackInputWait = Platform::WaitSeconds(k_AttackInputDuration);
    PlayerInput* registered = s_Instance.Get();
    if (!registered) {
        s_Instance = this;
        return;
    }
    if (registered != this)
        throw Platform::EngineError("There cannot be more than one PlayerInput script.  The instances are " +
                                    registered->sceneObject()->name + " and " + sceneObject()->name + ".");
}

void PlayerInput::OnEnable() {
    // Deactivating the object ends the pulse before it could clear itself.
    if (m_Attack && !Platform::IsRunning(m_AttackWaitCoroutine)) m_Attack = false;
}

void PlayerInput::OnUpdate() {
    // The on-screen controls count as the named inputs of the same name (and the device's alone
    // while no finger is on the screen), so a phone rides with its stick and buttons.
    m_Movement = Platform::Vector2(Platform::TouchInput::GetAxis("Horizontal"),
                                   Platform::TouchInput::GetAxis("Vertical"));
    m_Camera = Platform::Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    m_Jump = Platform::TouchInput::GetButton("Jump");
    if (Platform::TouchInput::GetButtonDown("Fire1")) {
        if (m_AttackWaitCoroutine) Platform::StopRoutine(m_AttackWaitCoroutine);
        m_AttackWaitCoroutine = Platform::StartRoutine(this, AttackWait());
    }
    m_Pause = Input::GetButtonDown("Pause");
}

Platform::Routine PlayerInput::AttackWait() {
    m_Attack = true;
    co_await m_AttackInputWait;
    m_Attack = false;
}

}  // namespace Fieldkit

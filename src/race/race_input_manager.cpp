/*
 * Turns pointer drags, or keyboard axes when no drag is on, into touchX and touchY. A press sets
 * the reference point, each held frame measures the movement since the last one, and a release
 * zeroes both values. The first instance keeps the shared slot while it lives; later ones read
 * input but don't replace it.
 */
#include "race/race_input_manager.h"

#include "platform/input/input.h"
#include "platform/scene/reflection.h"

namespace Runway {

void InputManager::OnCreate() {
    direction = Direction::None;
    if (!s_Instance) s_Instance = this;
}

void InputManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void InputManager::OnUpdate() {
    using Platform::Input;
    const Platform::Vector3 pointer(Input::mousePosition(), 0.0f);
    if (Input::GetMouseButtonDown(0)) {
        prePos = pointer;
        isPressed = true;
    }
    if (Input::GetMouseButtonUp(0)) {
        isPressed = false;
        touchX = touchY = 0.0f;
        return;
    }
    if (isPressed) {
        const Platform::Vector3 d = pointer - prePos;
        if (d.x == 0.0f && d.y == 0.0f) {
            touchX = touchY = 0.0f;
        } else {
            // With a sensitivity of 20, a move of 5 in one frame gives 0.25, and 20 or more gives
            // 1.
            touchX = Platform::Math::Clamp(d.x / sensitivityX, -1.0f, 1.0f);
            touchY = Platform::Math::Clamp(d.y / sensitivityY, -1.0f, 1.0f);
            // Moving the reference makes the result a per-frame movement: a pointer held still
            // reads zero even far from where it was pressed.
            prePos = pointer;
        }
        return;
    }
    if (keyboardSteering) {
        touchX = Input::GetAxisRaw("Horizontal");
        touchY = Input::GetAxisRaw("Vertical");
    }
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::InputManager) {
    type.Field("sensitivityX", &Self::sensitivityX)
        .Field("sensitivityY", &Self::sensitivityY)
        .Field("touchX", &Self::touchX)
        .Field("touchY", &Self::touchY)
        .Field("isPressed", &Self::isPressed)
        .Field("prePos", &Self::prePos)
        .Field("direction", &Self::direction)
        .Field("keyboardSteering", &Self::keyboardSteering);
}

#include "platform/services/touch_input.h"

#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/services/touch_input_system.h"

namespace Platform {

namespace {
// The device's named input counts while no finger is on the screen: a finger that poses as the
// mouse must not turn the camera or fire while it works an on-screen control.
const InputSystem* Device(std::string_view name) {
    World* w = World::CurrentOrNull();
    const InputSystem* input = w ? w->FindSystem<InputSystem>() : nullptr;
    if (!input || !input->touches().empty() || !input->HasInput(name)) return nullptr;
    return input;
}
}  // namespace

float TouchInput::GetAxis(std::string_view name) {
    const TouchInputSystem* touch = TouchInputSystem::Find();
    const float onScreen = touch ? touch->Axis(name) : 0.0f;
    if (onScreen != 0.0f) return onScreen;
    const InputSystem* device = Device(name);
    return device ? device->GetAxis(name) : 0.0f;
}

bool TouchInput::GetButton(std::string_view name) {
    const TouchInputSystem* touch = TouchInputSystem::Find();
    if (touch && touch->ButtonHeld(name)) return true;
    const InputSystem* device = Device(name);
    return device && device->GetButton(name);
}

bool TouchInput::GetButtonDown(std::string_view name) {
    const TouchInputSystem* touch = TouchInputSystem::Find();
    if (touch && touch->ButtonDown(name)) return true;
    const InputSystem* device = Device(name);
    return device && device->GetButtonDown(name);
}

bool TouchInput::GetButtonUp(std::string_view name) {
    const TouchInputSystem* touch = TouchInputSystem::Find();
    if (touch && touch->ButtonUp(name)) return true;
    const InputSystem* device = Device(name);
    return device && device->GetButtonUp(name);
}

}  // namespace Platform

/*
 * Static front door to the current world's InputSystem. Reads look the system up on each call
 * through Find() and fall back to a neutral value when there is no world or no system, so game
 * code can ask at any time. Setters go through System() instead, which needs a current world and
 * creates the system if necessary. Key names and mouse button numbers are first turned into a
 * KeyCode and then take the same path as the other key reads.
 */
#include "platform/input/input.h"

#include <string>

#include "platform/input/input_system.h"
#include "platform/scene/errors.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// Reads never create the system: a frame that has not sampled has nothing to report.
const InputSystem* Find() {
    // The lookup is repeated on each read and nothing is cached, so a change of current world
    // takes effect at once.
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<InputSystem>() : nullptr;
}

// Runs before the system lookup, so a misspelt name throws even when there is no world to read
// from.
KeyCode Named(std::string_view name) {
    const auto key = KeyFromName(name);
    if (!key) throw ArgumentError("Unknown key name '" + std::string(name) + "'", "name");
    return *key;
}

// inputString() returns a reference, so its fallback has to outlive the call; a temporary would
// dangle.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    const InputSystem* s = Find();
    return s ? s->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    const InputSystem* s = Find();
    return s ? s->GetAxisRaw(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    const InputSystem* s = Find();
    return s && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    const InputSystem* s = Find();
    return s && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    const InputSystem* s = Find();
    return s && s->GetButtonUp(name);
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = Find();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = Find();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = Find();
    return s && s->GetKeyUp(key);
}
bool Input::GetKey(std::string_view name) {
    return GetKey(Named(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(Named(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(Named(name));
}
bool Input::anyKey() {
    const InputSystem* s = Find();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    const InputSystem* s = Find();
    return s && s->anyKeyDown();
}

bool Input::mousePresent() {
    const InputSystem* s = Find();
    return s && s->mousePresent();
}
Vector2 Input::mousePosition() {
    const InputSystem* s = Find();
    return s ? s->mousePosition() : Vector2(0.0f);
}
Vector2 Input::mouseScrollDelta() {
    const InputSystem* s = Find();
    return s ? s->mouseScrollDelta() : Vector2(0.0f);
}
bool Input::GetMouseButton(int button) {
    // Mouse buttons are key codes like the rest, so held, down and up come from the same key
    // state.
    return GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButtonKey(button));
}

int Input::touchCount() {
    const InputSystem* s = Find();
    return s ? static_cast<int>(s->touches().size()) : 0;
}
const Touch& Input::GetTouch(int index) {
    // The span is only a view, so the reference returned does not point into this local. With 2
    // touches, indexes 0 and 1 pass and 2 throws; without an input system the span is empty and
    // any index throws.
    const auto all = touches();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size())
        throw IndexOutOfRangeError("Touch index " + std::to_string(index) + " is out of range; " +
                                   std::to_string(all.size()) + " touches this frame");
    return all[static_cast<std::size_t>(index)];
}
std::span<const Touch> Input::touches() {
    const InputSystem* s = Find();
    return s ? s->touches() : std::span<const Touch>();
}
bool Input::simulateMouseWithTouches() {
    const InputSystem* s = Find();
    // The fallback is true, unlike the other flags here, which read false without a system.
    return s ? s->simulateMouseWithTouches() : true;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    System().SetSimulateMouseWithTouches(simulate);
}
const std::string& Input::inputString() {
    const InputSystem* s = Find();
    return s ? s->inputString() : NoText();
}

// The one place here that creates the system. The setters below use it, so settings made before
// the first sampled frame are kept by the system that frame will use.
InputSystem& Input::System() {
    return World::Current().System<InputSystem>();
}
void Input::SetSettings(InputSettings settings) {
    System().SetSettings(std::move(settings));
}
void Input::SetSource(std::unique_ptr<IInputSource> source) {
    System().SetSource(std::move(source));
}

}  // namespace Platform

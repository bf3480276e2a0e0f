/*
 * Gathers presses and movement from the on-screen controls and turns them into one steady state
 * per frame. Feeders change holders, absolute and pendingDelta at any time; SampleInput folds
 * these into held, wasHeld and value, which are what the reading methods use. A reader therefore
 * sees no change until the next sample. Buttons and axes are created by name on first feeding and
 * then kept.
 */
#include "platform/services/touch_input_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_system.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace Platform {

TouchInputSystem::TouchInputSystem(World& world) : m_world(world) {
    m_buttons.reserve(8);
    m_axes.reserve(8);
    m_freeFingers.reserve(4);
}

TouchInputSystem& TouchInputSystem::Current() {
    return World::Current().System<TouchInputSystem>();
}

TouchInputSystem* TouchInputSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<TouchInputSystem>() : nullptr;
}

// The reference is good only until another button is added, since push_back may move the entries.
TouchInputSystem::Button& TouchInputSystem::FindOrAddButton(std::string_view name) {
    for (auto& b : m_buttons)
        if (b.name == name) return b;
    m_buttons.push_back(Button{std::string(name)});
    return m_buttons.back();
}

TouchInputSystem::AxisState& TouchInputSystem::FindOrAddAxis(std::string_view name) {
    for (auto& a : m_axes)
        if (a.name == name) return a;
    m_axes.push_back(AxisState{std::string(name)});
    return m_axes.back();
}

const TouchInputSystem::Button* TouchInputSystem::FindButton(std::string_view name) const {
    for (const auto& b : m_buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const TouchInputSystem::AxisState* TouchInputSystem::FindAxis(std::string_view name) const {
    for (const auto& a : m_axes)
        if (a.name == name) return &a;
    return nullptr;
}

void TouchInputSystem::PressButton(std::string_view name) {
    if (name.empty()) {
        Log::Error("[INPUT] An on-screen button without a name was pressed.");
        return;
    }
    Button& b = FindOrAddButton(name);
    ++b.holders;
    // Remembers the press even if the release comes before the next sample.
    b.pressedSinceSample = true;
}

void TouchInputSystem::ReleaseButton(std::string_view name) {
    // An unknown name or a button with no holders is ignored, so the count never drops below 0.
    for (auto& b : m_buttons)
        if (b.name == name && b.holders > 0) --b.holders;
}

void TouchInputSystem::SetAxis(std::string_view name, float value) {
    if (name.empty() || !std::isfinite(value)) {
        Log::Error("[INPUT] An on-screen axis needs a name and a finite value.");
        return;
    }
    FindOrAddAxis(name).absolute = value;
}

void TouchInputSystem::AddAxisDelta(std::string_view name, float delta) {
    if (name.empty() || !std::isfinite(delta)) {
        Log::Error("[INPUT] An on-screen axis needs a name and a finite value.");
        return;
    }
    FindOrAddAxis(name).pendingDelta += delta;
}

float TouchInputSystem::Axis(std::string_view name) const {
    const AxisState* a = FindAxis(name);
    return a ? a->value : 0.0f;
}

bool TouchInputSystem::ButtonHeld(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->held;
}

bool TouchInputSystem::ButtonDown(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && b->held && !b->wasHeld;
}

bool TouchInputSystem::ButtonUp(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && !b->held && b->wasHeld;
}

void TouchInputSystem::SampleFreeTouches() {
    const InputSystem* input = m_world.FindSystem<InputSystem>();
    if (!input || !freeLook.enabled) {
        // Fingers are only listed when they begin, so one still down when free look is enabled
        // again does nothing until it is lifted and put down anew.
        m_freeFingers.clear();
        return;
    }
    const EventSystem* events = m_world.FindSystem<EventSystem>();
    for (const Touch& t : input->touches()) {
        auto it = std::find(m_freeFingers.begin(), m_freeFingers.end(), t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // Without an event system there is no interface to hit, and every new finger counts as
            // free.
            const bool free = !events || !events->IsPointerOverUI(t.fingerId);
            if (free && it == m_freeFingers.end()) m_freeFingers.push_back(t.fingerId);
            continue;
        }
        if (it == m_freeFingers.end()) continue;
        if (t.deltaPosition != Vector2(0.0f)) {
            AddAxisDelta(freeLook.horizontalAxis, t.deltaPosition.x * freeLook.sensitivity);
            AddAxisDelta(freeLook.verticalAxis, t.deltaPosition.y * freeLook.sensitivity);
        }
        // Erased only after its movement was added, so the last stretch of a drag still counts.
        if (!t.isActive()) m_freeFingers.erase(it);
    }
    // Fingers the input stopped reporting without an end.
    std::erase_if(m_freeFingers, [input](int id) { return input->FindTouch(id) == nullptr; });
}

void TouchInputSystem::SampleInput() {
    // Must come first: its deltas go into pendingDelta, which the axis loop below consumes in this
    // same frame.
    SampleFreeTouches();
    for (auto& b : m_buttons) {
        b.wasHeld = b.held;
        // For a tap between two samples holders is back at 0, but the flag makes held true for
        // this frame. The next sample makes it false, so ButtonDown and then ButtonUp each read
        // true for one frame.
        b.held = b.holders > 0 || b.pressedSinceSample;
        b.pressedSinceSample = false;
    }
    for (auto& a : m_axes) {
        // A stick at 0.5 and a pending movement of 2 read as 2.5 in this frame; with no further
        // movement the next frame reads 0.5 again.
        a.value = a.absolute + a.pendingDelta;
        a.pendingDelta = 0.0f;
    }
}

}  // namespace Platform

/*
 * Turns pointers on one element into a single hold of a named touch button: the first pointer down
 * presses it, the last one up releases it, and those in between only change the list.
 */
#include "platform/services/touch_button.h"

#include <algorithm>

#include "platform/services/touch_input_system.h"

namespace Platform {

void TouchButton::OnPointerDown(PointerEventData& event) {
    // A repeated down must not be listed twice, since an up erases one entry and the button would
    // stay held.
    if (std::find(m_pointers.begin(), m_pointers.end(), event.pointerId) != m_pointers.end()) return;
    if (m_pointers.empty()) {
        m_pressedName = buttonName;
        TouchInputSystem::Current().PressButton(m_pressedName);
    }
    m_pointers.push_back(event.pointerId);
}

void TouchButton::OnPointerUp(PointerEventData& event) {
    auto it = std::find(m_pointers.begin(), m_pointers.end(), event.pointerId);
    if (it == m_pointers.end()) return;
    m_pointers.erase(it);
    if (m_pointers.empty()) TouchInputSystem::Current().ReleaseButton(m_pressedName);
}

void TouchButton::OnDisable() {
    if (m_pointers.empty()) return;
    m_pointers.clear();
    if (TouchInputSystem* touch = TouchInputSystem::Find()) touch->ReleaseButton(m_pressedName);
}

}  // namespace Platform

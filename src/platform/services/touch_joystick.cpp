/*
 * Steers two axes with one finger: the press fixes the origin, drags pass their offset from it to
 * Set, and lifting passes an offset of zero. Enabled sticks also enter themselves in a list shared
 * by all worlds.
 */
#include "platform/services/touch_joystick.h"

#include <cmath>

#include "platform/scene/log.h"
#include "platform/services/touch_input_system.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void TouchJoystick::OnPointerDown(PointerEventData& event) {
    if (m_active) return;  // one finger steers
    m_active = true;
    m_pointer = event.pointerId;
    m_origin = event.position;
    // Recorded at each press, as Set places the handle relative to it.
    if (RectTransform* h = handle.Get()) m_handleRest = h->anchoredPosition();
    Set(Vector2(0.0f));
}

void TouchJoystick::OnDrag(PointerEventData& event) {
    if (m_active && event.pointerId == m_pointer) Set(event.position - m_origin);
}

void TouchJoystick::OnPointerUp(PointerEventData& event) {
    if (!m_active || event.pointerId != m_pointer) return;
    Set(Vector2(0.0f));
    m_active = false;
}

namespace {

std::vector<TouchJoystick*>& EnabledSticks() {
    static std::vector<TouchJoystick*> sticks;
    return sticks;
}

}  // namespace

const std::vector<TouchJoystick*>& TouchJoystick::Enabled() {
    return EnabledSticks();
}

void TouchJoystick::OnEnable() {
    EnabledSticks().push_back(this);
}

void TouchJoystick::OnDisable() {
    std::erase(EnabledSticks(), this);
    // An absolute axis keeps its value until set again, so a stick disabled in use has to zero
    // both axes itself.
    if (!m_active) return;
    m_active = false;
    m_value = Vector2(0.0f);
    if (TouchInputSystem* touch = TouchInputSystem::Find()) {
        touch->SetAxis(horizontalAxis, 0.0f);
        touch->SetAxis(verticalAxis, 0.0f);
    }
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(m_handleRest);
}

void TouchJoystick::Set(const Vector2& offset) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Error("[INPUT] The joystick " + name() + " needs a positive radius.", this);
        return;
    }
    Vector2 v = offset / radius;
    const float length = Math::Magnitude(v);
    // With radius 100, an offset of (300, 400) becomes (3, 4) of length 5, then (0.6, 0.8), and
    // the handle stops at (60, 80) from rest.
    if (length > 1.0f) v /= length;
    m_value = v;
    TouchInputSystem& touch = TouchInputSystem::Current();
    touch.SetAxis(horizontalAxis, v.x);
    touch.SetAxis(verticalAxis, v.y);
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(m_handleRest + v * radius);
}

}  // namespace Platform

/*
 * Turns values from code and pointer positions into a value inside the range, and shows it through
 * the anchors of the fill and the handle. Pointer input becomes a fraction of the rectangle, then
 * a value, and ends in Set like every other change. Set constrains, stores, redraws and only then
 * raises the event, so handlers see a finished state. Changes to the range or rounding send the
 * current value through Set again.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

float Slider::Constrain(float v) const {
    // The bounds are sorted first, so a range running from 10 down to 0 still clamps into 0..10.
    v = Math::Clamp(v, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    // NaN compares unequal to everything, so it would pass the check for an unchanged value below.
    // Infinity is let through and clamps to a bound.
    if (std::isnan(v)) {
        Log::Error("Slider: the value must be a number", this);
        return;
    }
    const float next = Constrain(v);
    // Compared after constraining: with whole numbers, moving from 3 to 3.4 gives 3 again and
    // raises nothing.
    if (next == m_value) return;
    m_value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) {
        Log::Error("Slider: the minimum must be a finite number", this);
        return;
    }
    m_minValue = v;
    Set(m_value, true);
    // Set returns early when the value stays, yet its place in the range may have moved: 5 in
    // 0..10 sits at 0.5, but in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) {
        Log::Error("Slider: the maximum must be a finite number", this);
        return;
    }
    m_maxValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    // No extra redraw is needed here: if the value stays, so does its place in the range.
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero.
    if (m_minValue == m_maxValue) return 0.0f;
    return Math::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        Log::Error("Slider: the value must be a number", this);
        return;
    }
    Set(Math::LerpUnclamped(m_minValue, m_maxValue, Math::Clamp01(t)), true);
}

void Slider::SetFromPointer(const PointerEventData& event) {
    const RectTransform* r = Get<RectTransform>();
    Vector2 local;
    if (!r || !r->ScreenPointToLocal(event.position, local)) return;
    const Rect area = r->rect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? area.width : area.height;
    // Written as a negation so that a NaN extent is refused along with zero and negative ones.
    if (!(extent > 0.0f)) return;
    float t = horizontal ? (local.x - area.xMin()) / extent : (local.y - area.yMin()) / extent;
    // With xMin -100 and width 200, local x 50 gives 150 / 200 = 0.75, or 0.25 from right to left.
    // Points beyond the edges leave 0..1 and are clamped by SetNormalizedValue.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    // The base goes first because it decides pressAccepted, which the next line reads.
    Selectable::OnPointerDown(event);
    if (pressAccepted()) SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
    // Interactability is asked again on each drag, so a slider switched off in mid-drag stops
    // following the pointer.
    if (event.isPrimary() && pressAccepted() && IsInteractable()) SetFromPointer(event);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // direction, fillRect and handleRect are plain fields whose change redraws nothing, so
    // enabling brings the anchors in line with them.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Only the slider's axis is changed. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        if (lo != fill->anchorMin() || hi != fill->anchorMax()) fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        if (lo != handle->anchorMin() || hi != handle->anchorMax()) handle->SetAnchors(lo, hi);
    }
}

}  // namespace Platform

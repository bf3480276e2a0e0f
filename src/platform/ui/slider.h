#pragma once

#include "platform/scene/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/widget_events.h"

namespace Platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set from code or by pressing and dragging along the
// slider's rectangle. onValueChanged is raised with the new value whenever it changes, except
// through SetValueWithoutNotify; setting the value it already has raises nothing. The fill and
// handle rectangles, if set, follow the value through their anchors.
class Slider : public Selectable, public IDragHandler {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    FloatValueEvent onValueChanged;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    // Changing the range or rounding brings the value into it (raising the event if it moves).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    float value() const { return m_value; }
    // Clamped into the range (and rounded with wholeNumbers); NaN is refused with a logged error.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    bool usesDragThreshold() const override { return false; }
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Constrain(float v) const;
    void SetFromPointer(const PointerEventData& event);
    void UpdateVisuals();

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
};

}  // namespace Platform

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/widget_events.h"

namespace Platform {

class RectTransform;

// Content larger than its viewport, moved by dragging, by the wheel or from code. The normalised
// position says which part shows: x 0 the content's left edge at the viewport's left, 1 its right
// edge at the viewport's right; y 0 the bottom edges together, 1 the top edges. It is read from
// where the content is, so it stays true when the content is moved or resized by anything else.
// Dragging keeps the position within 0..1 on each axis that scrolls. onValueChanged is raised
// with the new position whenever this component moves the content.
// Put a RectMask on the viewport to keep the hidden content from taking pointers.
class ScrollView : public Component,
                   public IPointerTarget,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's own rectangle when not set
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 1.0f;  // screen pixels per unit of wheel movement
    ScrollValueEvent onValueChanged;

    Vector2 normalizedPosition() const;
    // Clamped to 0..1; NaN is refused with a logged error.
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    bool isDragging() const { return m_dragging; }

    bool takesPointers() const override { return true; }
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

private:
    const RectTransform* View() const;
    // Moves the content to the position on the axes given, without events.
    void Place(const Vector2& position, bool x, bool y);
    // Moves the content by a screen-pixel offset, kept within range.
    void MoveBy(const Vector2& screenDelta);

    bool m_dragging = false;
};

}  // namespace Platform

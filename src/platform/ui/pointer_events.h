#pragma once

#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class SceneObject;

enum class PointerButton { Left, Right, Middle };

// One pointer's event, as the event system hands it to widgets. Touches are pointers with their
// finger id; the mouse buttons are pointers -1 (left), -2 (right) and -3 (middle).
struct PointerEventData {
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f};       // screen pixels
    Vector2 delta{0.0f};          // since the previous frame
    Vector2 pressPosition{0.0f};  // where the pointer went down
    Vector2 scrollDelta{0.0f};
    bool dragging = false;
    // Still a click if released over the pressed widget (false once a drag was handed elsewhere).
    bool eligibleForClick = false;
    Ref<SceneObject> hit;           // front-most element under the pointer now
    Ref<SceneObject> pointerPress;  // the object that took the press
    Ref<SceneObject> pointerDrag;   // the object that takes the drag

    bool isPrimary() const { return button == PointerButton::Left; }
};

// Elements that pointers hit. Graphics (with raycastTarget), selectables and scroll views are.
class IPointerTarget {
public:
    virtual ~IPointerTarget() = default;
    virtual bool takesPointers() const = 0;
};

// Components that take pointer events. The event system looks for a handler on the element under
// the pointer and then on its parents, and gives the event to every enabled handling component
// of the first object that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A press and a release on the same handler, without a drag taken by another object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
    // A drag normally starts once the pointer has moved the event system's drag threshold from
    // where it went down; handlers that answer false take it from the first movement.
    virtual bool usesDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace Platform

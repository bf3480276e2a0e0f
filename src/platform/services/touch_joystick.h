#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class RectTransform;

// An on-screen stick: a finger that goes down on the element sets two named axes from how far it
// has moved from where it went down, one radius giving 1 (within the unit circle). Lifting the
// finger returns both to 0. The optional handle follows the finger, held within the radius.
class TouchJoystick : public Component,
                      public IPointerTarget,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100.0f;  // pixels
    Ref<RectTransform> handle;

    Vector2 value() const { return m_value; }

    bool takesPointers() const override { return true; }
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    bool usesDragThreshold() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // The sticks enabled now, in any world (key navigation leaves the interface beside them to
    // the pointer: see NavigationFocus).
    static const std::vector<TouchJoystick*>& Enabled();

private:
    void Set(const Vector2& offset);

    int m_pointer = 0;
    bool m_active = false;
    Vector2 m_origin{0.0f};
    Vector2 m_value{0.0f};
    Vector2 m_handleRest{0.0f};
};

}  // namespace Platform

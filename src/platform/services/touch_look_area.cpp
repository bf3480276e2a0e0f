/*
 * Adds each drag to two axes as pending movement: 20 pixels at a sensitivity of 0.1 add 2.
 */
#include "platform/services/touch_look_area.h"

#include "platform/services/touch_input_system.h"

namespace Platform {

void TouchLookArea::OnDrag(PointerEventData& event) {
    TouchInputSystem& touch = TouchInputSystem::Current();
    touch.AddAxisDelta(horizontalAxis, event.delta.x * sensitivity);
    touch.AddAxisDelta(verticalAxis, event.delta.y * sensitivity);
}

}  // namespace Platform

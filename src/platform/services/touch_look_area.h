#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

// A pad for looking around: fingers dragging on it move two named axes by the pixels moved times
// the sensitivity, for the frame of the movement.
class TouchLookArea : public Component,
                      public IPointerTarget,
                      public IPointerDownHandler,
                      public IDragHandler {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f;  // axis units per pixel

    bool takesPointers() const override { return true; }
    void OnPointerDown(PointerEventData&) override {}
    void OnDrag(PointerEventData& event) override;
    bool usesDragThreshold() const override { return false; }
};

}  // namespace Platform

#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

// An on-screen button: the named touch button is held while a finger (or the mouse) that went
// down on this element's rectangle stays down. Needs a RectTransform under a canvas.
class TouchButton : public Component,
                    public IPointerTarget,
                    public IPointerDownHandler,
                    public IPointerUpHandler {
public:
    std::string buttonName = "Fire1";

    bool takesPointers() const override { return true; }
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    bool isHeld() const { return !m_pointers.empty(); }

    void OnDisable() override;

private:
    std::vector<int> m_pointers;  // the pointers holding it
    std::string m_pressedName;    // the name pressed, should buttonName change meanwhile
};

}  // namespace Platform

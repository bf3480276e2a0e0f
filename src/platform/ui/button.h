#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/widget_events.h"

namespace Platform {

// Raises onClick when a primary pointer goes down and comes up on it while it is interactable,
// or when it is selected and submitted from the keyboard.
class Button : public Selectable, public IPointerClickHandler {
public:
    ClickEvent onClick;

    // Clicks it from code, as a pointer would: only when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override { Press(); }
};

}  // namespace Platform

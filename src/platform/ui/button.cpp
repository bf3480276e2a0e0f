/*
 * Raises onClick for clicks, submits and code through one check of activity and interactability.
 */
#include "platform/ui/button.h"

namespace Platform {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& event) {
    if (!event.isPrimary() || !pressAccepted()) return;
    ClearPress();
    Press();
}

}  // namespace Platform

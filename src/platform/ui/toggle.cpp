/*
 * Flips an on/off state by click or submit, both through SetIsOn, and keeps the graphic's enabled
 * state in step.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace Platform {

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    UpdateGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (!event.isPrimary() || !pressAccepted()) return;
    // Cleared before the flip, so one accepted press gives at most one change.
    ClearPress();
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get(); g && g->enabled() != m_isOn) g->SetEnabled(m_isOn);
}

}  // namespace Platform

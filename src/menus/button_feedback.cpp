/*
 * Polls the widget each update and acts only when its pressed state changes. SetPressed then swaps
 * the graphic between its normal and tinted colour and plays the click on the way down. The normal
 * colour is read once at start, so later colour changes made elsewhere are overwritten at the next
 * press or release.
 */
#include "menus/button_feedback.h"

#include "menus/menu_sounds.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void ButtonFeedback::OnStart() {
    m_Widget = Get<Platform::Selectable>();
    if (!graphic) {
        if (Platform::Selectable* widget = m_Widget.Get()) graphic = widget->targetGraphic;
        if (!graphic) graphic = Get<Platform::Graphic>();
    }
    if (Platform::Graphic* g = graphic.Get()) m_Normal = g->color;
}

void ButtonFeedback::SetPressed(bool pressed) {
    m_WasPressed = pressed;
    // The tint is always applied to the stored normal colour, so presses do not add up: a red of
    // 0.5 becomes 0.39 at a tint of 0.78, every time.
    if (Platform::Graphic* g = graphic.Get())
        g->color = pressed ? Platform::Color{m_Normal.r * pressedTint.r, m_Normal.g * pressedTint.g,
                                             m_Normal.b * pressedTint.b, m_Normal.a * pressedTint.a}
                           : m_Normal;
    if (!pressed) return;
    Tonekit::ToneSynth* sound = clickSound.Get();
    if (!sound)
        if (MenuSounds* sounds = MenuSounds::instance()) sound = sounds->click.Get();
    if (sound && sound->isActiveAndEnabled()) sound->Play();
}

void ButtonFeedback::OnUpdate() {
    const Platform::Selectable* widget = m_Widget.Get();
    const bool pressed = widget && widget->isPressed() && widget->IsInteractable();
    if (pressed != m_WasPressed) SetPressed(pressed);
}

void ButtonFeedback::OnDisable() {
    // No updates follow while disabled, so a held press is released here.
    if (m_WasPressed) SetPressed(false);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ButtonFeedback) {
    type.Field("pressedTint", &Self::pressedTint)
        .Field("clickSound", &Self::clickSound)
        .Field("graphic", &Self::graphic);
}

/*
 * Eases a button's colour and scale between two looks. OnStart records the normal look, OnUpdate
 * moves a single amount between 0 and 1 towards the held state, and Show applies that amount to
 * both.
 */
#include "platform/services/touch_button_feedback.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/touch_button.h"
#include "platform/ui/graphic.h"

namespace Platform {

void TouchButtonFeedback::OnStart() {
    m_Button = Get<TouchButton>();
    if (!graphic) graphic = Get<Graphic>();
    if (const Graphic* g = graphic.Get()) m_NormalColor = g->color;
    m_NormalScale = transform()->localScale();
    m_Started = true;
}

void TouchButtonFeedback::OnUpdate() {
    const TouchButton* button = m_Button.Get();
    const float target = button && button->isHeld() ? 1.0f : 0.0f;
    if (m_Pressed == target) return;
    // With 0.08 seconds and a frame of 0.016 the step is 0.2, so a full press takes about five
    // frames. A time of 0 or less gives a step of 1, an immediate change.
    const float step = transitionTime > 0.0f ? Time::unscaledDeltaTime() / transitionTime : 1.0f;
    m_Pressed = Math::MoveTowards(m_Pressed, target, step);
    Show();
}

void TouchButtonFeedback::OnDisable() {
    // Before OnStart the normal look is not yet recorded, and Show would write the defaults
    // instead.
    if (!m_Started || m_Pressed == 0.0f) return;
    m_Pressed = 0.0f;
    Show();
}

void TouchButtonFeedback::Show() {
    if (Graphic* g = graphic.Get()) g->color = Math::Lerp(m_NormalColor, pressedColor, m_Pressed);
    transform()->SetLocalScale(m_NormalScale * Math::Lerp(1.0f, pressedScale, m_Pressed));
}

}  // namespace Platform

PLATFORM_REFLECT(Platform::TouchButtonFeedback) {
    type.Field("graphic", &Self::graphic)
        .Field("pressedColor", &Self::pressedColor)
        .Field("pressedScale", &Self::pressedScale)
        .Field("transitionTime", &Self::transitionTime);
}

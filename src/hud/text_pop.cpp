/*
 * Compares the text with a remembered copy every frame; a difference restarts a timer that drives
 * the object's scale.
 */
#include "hud/text_pop.h"

#include <cmath>

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

void TextPop::OnCreate() {
    if (!text) text = Get<Platform::Text>();
    // Remembering the starting text keeps the first frame from counting as a change.
    if (Platform::Text* t = text.Get()) m_Shown = t->text;
}

void TextPop::OnUpdate() {
    Platform::Text* t = text.Get();
    if (!t) return;
    if (t->text != m_Shown) {
        m_Shown = t->text;
        m_Elapsed = 0.0f;
    }
    // m_Elapsed starts far above popTime, so nothing moves before the first change.
    if (m_Elapsed >= popTime) return;
    m_Elapsed += Platform::Time::unscaledDeltaTime();
    // Up fast, down gently: a sine half-wave over the pop's time.
    const float phase = Platform::Math::Clamp01(m_Elapsed / popTime);
    // With popScale 1.25 the scale is 1.25 at half time and back to about 1 at the end, where the
    // clamp holds phase at 1.
    const float scale = 1.0f + (popScale - 1.0f) * std::sin(phase * 3.14159265f);
    transform()->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TextPop) {
    type.Field("text", &Self::text).Field("popScale", &Self::popScale).Field("popTime", &Self::popTime);
}

/*
 * Writes a changed number into the text and plays a scale animation on the object. Show sets the
 * timer and OnUpdate runs it down, on unscaled time so that a pop also settles while the race is
 * held.
 */
#include "race/pop_text.h"

#include <cstdio>

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"

namespace Runway {

void PopText::Show(int value) {
    if (m_Shown && value == m_Value) return;
    const bool first = !m_Shown;
    m_Shown = true;
    m_Value = value;
    if (!text) text = Get<Platform::Text>();
    if (Platform::Text* t = text.Get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", value);
        t->text.assign(prefix);
        t->text.append(digits);
    }
    if (!first) m_PopLeft = popDuration;
}

void PopText::OnUpdate() {
    if (m_PopLeft <= 0.0f) return;
    m_PopLeft -= Platform::Time::unscaledDeltaTime();
    const float t = m_PopLeft > 0.0f && popDuration > 0.0f ? m_PopLeft / popDuration : 0.0f;
    // With scale 1.3 and duration 0.18, 0.09 s left gives t 0.5 and a size of 1.15; the last frame
    // gives t 0 and exactly 1.
    const float s = 1.0f + (popScale - 1.0f) * t;
    transform()->SetLocalScale({s, s, 1.0f});
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::PopText) {
    type.Field("text", &Self::text)
        .Field("prefix", &Self::prefix)
        .Field("popScale", &Self::popScale)
        .Field("popDuration", &Self::popDuration);
}

/*
 * Watches the object's text each frame and, when it changes, restarts a countdown that drives the
 * scale.
 */
#include "menus/text_pop.h"

#include <algorithm>

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace Rampart {

void TextPop::OnStart() {
    // Remembering the starting text keeps it from popping on the first update.
    if (const Platform::Text* text = Get<Platform::Text>()) m_Shown = text->text;
}

void TextPop::OnUpdate() {
    const Platform::Text* text = Get<Platform::Text>();
    if (!text) return;
    if (text->text != m_Shown) {
        m_Shown = text->text;  // reuses its buffer once it is long enough
        m_Left = duration;
    }
    if (m_Left <= 0.0f) return;
    // Stopping at exactly 0 makes the last step set the scale to exactly 1.
    m_Left = std::max(0.0f, m_Left - Platform::Time::unscaledDeltaTime());
    const float t = duration > 0.0f ? m_Left / duration : 0.0f;
    // With scale 1.25, duration 0.15 and 0.06 seconds left, t is 0.4 and s is 1.1.
    const float s = 1.0f + (scale - 1.0f) * t;
    transform()->SetLocalScale({s, s, 1.0f});
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TextPop) {
    type.Field("scale", &Self::scale).Field("duration", &Self::duration);
}

/*
 * Runs the page's entrance from a progress value that goes from 0 to 1. OnUpdate spots the frame
 * on which the page becomes shown, restarts at 0 and advances by real time; Apply turns the
 * progress into alpha and position.
 */
#include "menus/page_transition.h"

#include <algorithm>

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

void PageTransition::OnCreate() {
    if (!group) group = Get<Platform::CanvasGroup>();
    // Taken once, before Apply first moves the panel; each position is computed from it, so
    // repeated runs don't drift.
    if (Platform::RectTransform* rect = panel.Get()) m_Rest = rect->anchoredPosition();
}

void PageTransition::OnDisable() {
    Apply(1.0f);
    m_WasShown = false;
}

void PageTransition::Apply(float t) {
    m_Progress = t;
    // Ease out: quick at first, settling gently.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    if (Platform::CanvasGroup* g = group.Get()) g->alpha = eased;
    // Halfway through, eased is 0.75 and a quarter of slideFrom is left: -15 of the default -60.
    if (Platform::RectTransform* rect = panel.Get())
        rect->SetAnchoredPosition(m_Rest + slideFrom * (1.0f - eased));
}

void PageTransition::OnUpdate() {
    const Platform::Canvas* c = canvas.Get();
    const bool shown = !c || c->enabled();
    if (shown && !m_WasShown) Apply(0.0f);
    m_WasShown = shown;
    if (!shown || m_Progress >= 1.0f) return;
    // A duration of 0 or less finishes in one frame.
    const float step = duration > 0.0f ? Platform::Time::unscaledDeltaTime() / duration : 1.0f;
    Apply(std::min(1.0f, m_Progress + step));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PageTransition) {
    type.Field("duration", &Self::duration)
        .Field("slideFrom", &Self::slideFrom)
        .Field("canvas", &Self::canvas)
        .Field("group", &Self::group)
        .Field("panel", &Self::panel);
}

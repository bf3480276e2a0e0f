#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Rampart {

// Fades and slides a page in whenever it comes on screen (its object switched on, or its canvas
// enabled). Runs on real time, so pages opened while the game is paused move too.
class PageTransition : public Platform::Component {
public:
    // Seconds the page takes to come in.
    float duration = 0.25f;
    // Where the page starts, relative to its resting place, in canvas units.
    Platform::Vector2 slideFrom{0.0f, -60.0f};
    // The canvas whose enabling shows the page; none: the page shows with its object.
    Platform::Ref<Platform::Canvas> canvas;
    // Faded from transparent; without one the page only slides.
    Platform::Ref<Platform::CanvasGroup> group;
    // Slid into place; without one the page only fades.
    Platform::Ref<Platform::RectTransform> panel;

    // 0 when the page has just come on screen, 1 once it is in place.
    float progress() const { return m_Progress; }

    void OnCreate() override;
    void OnEnable() override { m_WasShown = false; }
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Apply(float t);

    Platform::Vector2 m_Rest{0.0f};
    float m_Progress = 1.0f;
    bool m_WasShown = false;
};

}  // namespace Rampart

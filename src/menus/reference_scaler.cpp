/*
 * Recomputes the canvas scale from the screen size at creation and on each update, and touches the
 * canvas only when the result changes.
 */
#include "menus/reference_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/reflection.h"
#include "platform/ui/canvas.h"

namespace Rampart {

float ReferenceScaler::ScaleFor(float width, float height) const {
    // A reference side of zero or less has no usable ratio, so the canvas stays unscaled.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending logarithms makes the mix geometric: 3840x1080 against 1920x1080 gives w = 1 and h =
    // 0, so a match of 0.5 yields 2^0.5, about 1.41.
    const float w = std::log2(width / referenceResolution.x);
    const float h = std::log2(height / referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * t);
}

void ReferenceScaler::Apply() {
    Platform::Canvas* canvas = Get<Platform::Canvas>();
    if (!canvas) return;
    const float scale = ScaleFor(static_cast<float>(Platform::Screen::width()),
                                 static_cast<float>(Platform::Screen::height()));
    // m_Applied starts at 0, so the first positive scale gets through.
    if (scale == m_Applied) return;
    m_Applied = scale;
    canvas->SetScaleFactor(scale);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ReferenceScaler) {
    type.Field("referenceResolution", &Self::referenceResolution)
        .Field("matchWidthOrHeight", &Self::matchWidthOrHeight);
}

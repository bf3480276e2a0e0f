/*
 * Sets the canvas scale from the screen size, and again whenever the screen's version number
 * changes.
 */
#include "hud/canvas_scaler.h"

#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/reflection.h"
#include "platform/ui/canvas.h"

namespace Rampart {

float CanvasScaler::ScaleFor(float width, float height) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0.0f || height <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
    const float match = Platform::Math::Clamp01(matchWidthOrHeight);
    // For a 3840 x 1080 screen, a 1920 x 1080 reference and a match of 0.5, the logs are 1 and 0,
    // their blend is 0.5 and the scale is about 1.41.
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply() {
    // Recorded even when there is no canvas, so OnUpdate does not retry every frame.
    m_AppliedScreen = Platform::Screen::version();
    if (Platform::Canvas* canvas = Get<Platform::Canvas>())
        canvas->SetScaleFactor(ScaleFor(static_cast<float>(Platform::Screen::width()),
                                        static_cast<float>(Platform::Screen::height())));
}

void CanvasScaler::OnUpdate() {
    if (Platform::Screen::version() != m_AppliedScreen) Apply();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::CanvasScaler) {
    type.Field("referenceResolution", &Self::referenceResolution)
        .Field("matchWidthOrHeight", &Self::matchWidthOrHeight);
}

/*
 * Pans the camera rig when a pointer is near the screen's edges, at a speed that depends on the
 * zoom.
 */
#include "hud/camera_input_scheme.h"

#include "platform/render/screen.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

float CameraInputScheme::ZoomPanModifier() const {
    const CameraRig* rig = cameraRig.Get();
    // With a modifier of 0.5 and a zoom ratio of 0.5 this gives 0.75; without a rig the speed is
    // unchanged.
    return rig ? Platform::Math::Lerp(nearZoomPanSpeedModifier, 1.0f, rig->zoomRatio()) : 1.0f;
}

void CameraInputScheme::PanWithScreenCoordinates(const Platform::Vector2& screenPosition,
                                                 float screenEdgeThreshold, float panSpeed) {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    const float width = static_cast<float>(Platform::Screen::width());
    const float height = static_cast<float>(Platform::Screen::height());
    Platform::Vector2 direction(0.0f);
    // A pointer beyond the edge, such as x = -5, still counts as near it. Low y means backwards
    // along the ground.
    if (screenPosition.x < screenEdgeThreshold) direction.x = -1.0f;
    if (screenPosition.x > width - screenEdgeThreshold) direction.x = 1.0f;
    if (screenPosition.y < screenEdgeThreshold) direction.y = -1.0f;
    if (screenPosition.y > height - screenEdgeThreshold) direction.y = 1.0f;
    if (direction == Platform::Vector2(0.0f)) return;
    // Unscaled time keeps edge panning alive while GameUI has the time scale at zero.
    const float step = panSpeed * ZoomPanModifier() * Platform::Time::unscaledDeltaTime();
    rig->PanCamera((rig->groundRight() * direction.x + rig->groundForward() * direction.y) * step);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::InputScheme) {
    type.Abstract();
}

PLATFORM_REFLECT(Rampart::CameraInputScheme) {
    type.Base<Rampart::InputScheme>()
        .Abstract()
        .Field("cameraRig", &Self::cameraRig)
        .Field("nearZoomPanSpeedModifier", &Self::nearZoomPanSpeedModifier);
}

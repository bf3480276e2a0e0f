#pragma once

#include "hud/camera_rig.h"
#include "hud/input_scheme.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Rampart {

// A scheme that also steers the level's camera rig.
class CameraInputScheme : public InputScheme {
public:
    Platform::Ref<CameraRig> cameraRig;
    // Pan speed at the nearest zoom, as a fraction of the speed at the furthest.
    float nearZoomPanSpeedModifier = 0.5f;

    // Pans towards the screen edges that `screenPosition` lies within `screenEdgeThreshold`
    // pixels of, at `panSpeed` metres a second (slower when zoomed in).
    void PanWithScreenCoordinates(const Platform::Vector2& screenPosition, float screenEdgeThreshold,
                                  float panSpeed);

protected:
    float ZoomPanModifier() const;
};

}  // namespace Rampart

#pragma once

#include "platform/scene/layer_mask.h"

namespace Platform {
class Transform;
}

namespace Fieldkit {

class PlayerController;

// Whether a watching creature sees the player now: alive and not respawning, within a horizontal
// radius and view cone around the watcher's forward, optionally within a height band, and not
// hidden behind view blockers. Held and called by the creature; keeps no state between calls.
struct TargetScanner {
    static constexpr float k_HeadHeight = 1.5f;

    float heightOffset = 0.0f;  // the watcher's eyes above the detector's position
    float detectionRadius = 10.0f;
    float detectionAngle = 270.0f;  // full opening of the view cone, degrees
    float maxHeightDifference = 1.0f;
    Platform::LayerMask viewBlockerLayerMask;

    // The player controller if the watcher at `detector` sees it, else null.
    PlayerController* Detect(const Platform::Transform& detector, bool useHeightDifference) const;
};

}  // namespace Fieldkit

#pragma once

#include "platform/scene/math.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen in this frame. A finger is reported from the frame it went down
// (Began) to the frame it was lifted (Ended) or lost (Cancelled), one entry per frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // screen pixels from the lower-left corner
    Vector2 deltaPosition{0.0f};  // movement since the previous frame
    float deltaTime = 0.0f;       // unscaled time since the previous frame
    TouchPhase phase = TouchPhase::Began;

    bool isActive() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
};

const char* ToString(TouchPhase phase);

}  // namespace Platform

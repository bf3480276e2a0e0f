#pragma once

#include "platform/scene/math.h"

namespace Rampart {

// A pointer as the input controller tracks it: screen pixels from the lower-left corner.
class PointerInfo {
public:
    virtual ~PointerInfo() = default;
    Platform::Vector2 currentPosition{0.0f};
    Platform::Vector2 previousPosition{0.0f};
    Platform::Vector2 delta{0.0f};
    bool startedOverUI = false;
};

// The bare mouse position.
class MouseCursorInfo : public PointerInfo {};

// A pressed pointer: where and when it went down, and what the press has become since.
class PointerActionInfo : public PointerInfo {
public:
    Platform::Vector2 startPosition{0.0f};
    Platform::Vector2 flickVelocity{0.0f};
    float totalMovement = 0.0f;
    float startTime = 0.0f;  // real time since start-up
    bool isDrag = false;
    bool isHold = false;
    bool wasHold = false;
};

class TouchInfo : public PointerActionInfo {
public:
    int touchId = 0;
};

class MouseButtonInfo : public PointerActionInfo {
public:
    bool isDown = false;
    int mouseButtonId = 0;  // 0 is the left button
};

struct WheelInfo {
    float zoomAmount = 0.0f;
};

struct PinchInfo {
    const TouchInfo* touch1 = nullptr;
    const TouchInfo* touch2 = nullptr;
};

}  // namespace Rampart

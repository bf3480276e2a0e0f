#pragma once

#include <vector>

#include "core/singleton.h"
#include "hud/pointer_info.h"
#include "platform/scene/event.h"

namespace Rampart {

// Turns raw touches and mouse buttons into gestures: press, release, tap, drag, hold, flick,
// pinch and wheel. Times are real time, so gestures work while the game is paused.
class InputController : public Singleton<InputController> {
public:
    static constexpr float k_FlickAccumulationFactor = 0.8f;

    float dragThresholdTouch = 5.0f;
    float dragThresholdMouse = 0.0f;
    float tapTime = 0.2f;
    float holdTime = 0.8f;
    float mouseWheelSensitivity = 1.0f;
    int trackMouseButtons = 2;
    float flickThreshold = 2.0f;

    Platform::Event<PointerActionInfo&> pressed;
    Platform::Event<PointerActionInfo&> released;
    Platform::Event<PointerActionInfo&> tapped;
    Platform::Event<PointerActionInfo&> startedDrag;
    Platform::Event<PointerActionInfo&> dragged;
    Platform::Event<PointerActionInfo&> startedHold;
    Platform::Event<WheelInfo> spunWheel;
    Platform::Event<PinchInfo> pinched;
    Platform::Event<PointerInfo&> mouseMoved;

    bool mouseButtonPressedThisFrame() const { return m_MouseButtonPressedThisFrame; }
    bool mouseMovedOnThisFrame() const { return m_MouseMovedOnThisFrame; }
    bool touchPressedThisFrame() const { return m_TouchPressedThisFrame; }
    // The mouse cursor, or null until a mouse is present.
    MouseCursorInfo* basicMouseInfo() { return m_HasMouse ? &m_BasicMouseInfo : nullptr; }
    int activeTouchCount() const { return static_cast<int>(m_Touches.size()); }
    const std::vector<TouchInfo>& touches() const { return m_Touches; }
    // The tracked touch with that finger id, or null.
    const TouchInfo* FindTouch(int touchId) const;
    const std::vector<MouseButtonInfo>& mouseButtons() const { return m_MouseInfo; }

    void OnCreate() override;
    // Hands the mouse-from-touches simulation back as it found it: the next scene (the race steers
    // by the pointer) must see a finger as the mouse again.
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void SetUpMouse();

    bool m_SimulatedMouseBefore = true;
    void UpdateMouse();
    void UpdateTouches();
    void MoveStep(TouchInfo& touch, const Platform::Vector2& position, const Platform::Vector2& movement);
    void HoldStep(PointerActionInfo& pointer, float now);
    void AccumulateFlick(PointerActionInfo& pointer, bool moving);

    std::vector<TouchInfo> m_Touches;
    std::vector<MouseButtonInfo> m_MouseInfo;
    MouseCursorInfo m_BasicMouseInfo;
    bool m_HasMouse = false;
    bool m_MouseButtonPressedThisFrame = false;
    bool m_MouseMovedOnThisFrame = false;
    bool m_TouchPressedThisFrame = false;
};

}  // namespace Rampart

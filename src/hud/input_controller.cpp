/*
 * Each frame samples the mouse first and then the touches, updating one record per tracked button
 * and per finger. A record gathers start time, path length and the drag and hold flags, and events
 * hand listeners a reference to it, so a handler sees the state as it stands at that moment.
 * Button records are kept and reset on each press, while touch records live from first sight until
 * release. Pinch is judged last, once the touch list is up to date.
 */
#include "hud/input_controller.h"

#include <cmath>
#include <string>

#include "platform/input/input.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"

namespace Rampart {

namespace {

// Mouse buttons and fingers share one id space: buttons pass negative ids and touches their finger
// id. Without an event system nothing counts as over the UI.
bool IsOverUI(int pointerId) {
    const Platform::EventSystem* events = Platform::EventSystem::Find();
    return events && events->IsPointerOverUI(pointerId);
}

}  // namespace

// The result points into m_Touches, where an erase shifts later records, so use it at once and
// don't keep it across frames.
const TouchInfo* InputController::FindTouch(int touchId) const {
    for (const TouchInfo& t : m_Touches)
        if (t.touchId == touchId) return &t;
    return nullptr;
}

void InputController::OnCreate() {
    Singleton<InputController>::OnCreate();
    m_Touches.clear();
    // Room for every finger a screen reports, so that touching never grows the list.
    m_Touches.reserve(16);
    m_HasMouse = false;
    if (Platform::Input::mousePresent()) SetUpMouse();
    // Only the registered instance saves and switches off the simulation. With it on, one finger
    // could be handled both as a touch and as the mouse.
    if (instance() != this) return;
    m_SimulatedMouseBefore = Platform::Input::simulateMouseWithTouches();
    Platform::Input::SetSimulateMouseWithTouches(false);
}

void InputController::OnDestroy() {
    // Without a current world the setting is left alone. The instance check comes before the base
    // class teardown.
    if (instance() == this && Platform::World::CurrentOrNull())
        Platform::Input::SetSimulateMouseWithTouches(m_SimulatedMouseBefore);
    Singleton<InputController>::OnDestroy();
}

void InputController::SetUpMouse() {
    m_HasMouse = true;
    const Platform::Vector2 mouse = Platform::Input::mousePosition();
    m_BasicMouseInfo = MouseCursorInfo();
    // Previous and current start out equal, so a mouse that has just appeared doesn't report a
    // jump from the origin as movement.
    m_BasicMouseInfo.currentPosition = m_BasicMouseInfo.previousPosition = mouse;
    m_MouseInfo.clear();
    // The button count is read only here, so changing trackMouseButtons after setup adds or
    // removes no records.
    for (int i = 0; i < trackMouseButtons; ++i) {
        MouseButtonInfo button;
        button.mouseButtonId = i;
        button.currentPosition = button.previousPosition = button.startPosition = mouse;
        m_MouseInfo.push_back(button);
    }
}

void InputController::OnUpdate() {
    // A window reports its mouse once the cursor first enters it: the mouse is tracked from then.
    if (!m_HasMouse && Platform::Input::mousePresent()) SetUpMouse();
    if (m_HasMouse) UpdateMouse();
    UpdateTouches();
}

void InputController::AccumulateFlick(PointerActionInfo& p, bool moving) {
    if (moving) {
        const float k = k_FlickAccumulationFactor;
        // A running average of per-frame movement, weighted to the newest frame: from rest, two
        // steps of 10 give 8 and then 0.2 * 8 + 0.8 * 10 = 9.6. One frame below the threshold
        // resets it to zero, so pausing before letting go leaves no flick.
        p.flickVelocity = (1.0f - k) * p.flickVelocity + k * p.delta;
    } else {
        p.flickVelocity = Platform::Vector2(0.0f);
    }
}

void InputController::HoldStep(PointerActionInfo& p, float now) {
    // isHold stays set afterwards, so startedHold fires once per press. A pointer that is already
    // dragging can't become a hold.
    if (!p.isHold && !p.isDrag && now - p.startTime >= holdTime) {
        p.isHold = true;
        startedHold.Raise(p);
    }
}

void InputController::UpdateMouse() {
    const float eps = Platform::Math::kEpsilon;
    const float now = Platform::Time::realtimeSinceStartup();
    const Platform::Vector2 mouse = Platform::Input::mousePosition();
    MouseCursorInfo& cursor = m_BasicMouseInfo;
    cursor.previousPosition = cursor.currentPosition;
    cursor.currentPosition = mouse;
    cursor.delta = cursor.currentPosition - cursor.previousPosition;
    m_MouseButtonPressedThisFrame = false;
    const float moved = Platform::Math::SqrMagnitude(cursor.delta);
    m_MouseMovedOnThisFrame = moved >= eps;
    if (moved > eps) mouseMoved.Raise(cursor);

    for (std::size_t i = 0; i < m_MouseInfo.size(); ++i) {
        MouseButtonInfo& b = m_MouseInfo[i];
        b.currentPosition = cursor.currentPosition;
        b.previousPosition = cursor.previousPosition;
        b.delta = cursor.delta;
        const bool held = Platform::Input::GetMouseButton(b.mouseButtonId);
        if (held && !b.isDown) {
            m_MouseButtonPressedThisFrame = true;
            b.isDown = true;
            b.startPosition = mouse;
            b.startTime = now;
            // Button 0 asks with id -1 and button 1 with -2. The answer is taken at the press and
            // kept for the whole gesture.
            b.startedOverUI = IsOverUI(-1 - static_cast<int>(i));
            b.totalMovement = 0.0f;
            // The record still carries the flags of the previous press, so they must be cleared
            // before listeners hear of the new one.
            b.isDrag = b.isHold = b.wasHold = false;
            b.flickVelocity = Platform::Vector2(0.0f);
            pressed.Raise(b);
        } else if (held) {
            const float length = Platform::Math::Magnitude(b.delta);
            b.totalMovement += length;
            // This is path length, not distance from the start: 3 pixels out and 3 back count as
            // 6. It never shrinks during a press, so dragged is raised every frame from then on,
            // even with the mouse still. At the default threshold of 0, any movement starts a
            // drag.
            if (b.totalMovement > dragThresholdMouse) {
                const bool wasDrag = b.isDrag;
                b.isDrag = true;
                if (b.isHold) {
                    // wasHold lets listeners tell a drag that grew out of a hold from a plain one.
                    b.wasHold = true;
                    b.isHold = false;
                }
                if (!wasDrag) startedDrag.Raise(b);
                dragged.Raise(b);
                AccumulateFlick(b, length > flickThreshold);
            } else {
                HoldStep(b, now);
            }
        } else if (b.isDown) {
            b.isDown = false;
            // A tap is raised before its release, and isDrag is left as it was so that release
            // handlers can still read it.
            if (!b.isDrag && now - b.startTime < tapTime) tapped.Raise(b);
            released.Raise(b);
        }
    }

    const float wheel = Platform::Input::GetAxis("Mouse ScrollWheel");
    if (std::fabs(wheel) > eps && spunWheel.HasSubscribers())
        spunWheel.Raise(WheelInfo{wheel * mouseWheelSensitivity});
}

void InputController::MoveStep(TouchInfo& t, const Platform::Vector2& position,
                               const Platform::Vector2& movement) {
    // The old position must be saved before it is overwritten. The delta is the one passed in, not
    // the difference of the two positions.
    t.previousPosition = t.currentPosition;
    t.currentPosition = position;
    t.delta = movement;
    t.totalMovement += Platform::Math::Magnitude(movement);
}

void InputController::UpdateTouches() {
    m_TouchPressedThisFrame = false;
    const float now = Platform::Time::realtimeSinceStartup();
    for (const Platform::Touch& touch : Platform::Input::touches()) {
        std::size_t index = m_Touches.size();
        for (std::size_t i = 0; i < m_Touches.size(); ++i)
            if (m_Touches[i].touchId == touch.fingerId) index = i;
        // A finger first met in any phase gets a record, but only the Began phase raises pressed.
        if (index == m_Touches.size()) {
            TouchInfo fresh;
            fresh.touchId = touch.fingerId;
            fresh.startPosition = fresh.currentPosition = fresh.previousPosition = touch.position;
            fresh.startTime = now;
            fresh.startedOverUI = IsOverUI(touch.fingerId);
            m_Touches.push_back(fresh);
        }
        TouchInfo& t = m_Touches[index];
        switch (touch.phase) {
            case Platform::TouchPhase::Began:
                m_TouchPressedThisFrame = true;
                pressed.Raise(t);
                break;
            case Platform::TouchPhase::Moved: {
                const bool wasDrag = t.isDrag;
                MoveStep(t, touch.position, touch.deltaPosition);
                // With the default of 5, moves of 3 and 2 pixels add up to a drag, since reaching
                // the threshold is enough.
                t.isDrag = t.totalMovement >= dragThresholdTouch;
                if (t.isDrag) {
                    if (t.isHold) {
                        t.wasHold = true;
                        t.isHold = false;
                    }
                    if (!wasDrag) startedDrag.Raise(t);
                    dragged.Raise(t);
                    // Both sides are squared, so a flickThreshold of 2 is compared as 4 and no
                    // square root is needed.
                    AccumulateFlick(t,
                                    Platform::Math::SqrMagnitude(t.delta) > flickThreshold * flickThreshold);
                } else {
                    HoldStep(t, now);
                }
                break;
            }
            case Platform::TouchPhase::Stationary:
                MoveStep(t, touch.position, touch.deltaPosition);
                HoldStep(t, now);
                // A resting finger loses its flick speed but keeps isDrag, and raises no dragged
                // event.
                t.flickVelocity = Platform::Vector2(0.0f);
                break;
            case Platform::TouchPhase::Ended:
            case Platform::TouchPhase::Cancelled:
                MoveStep(t, touch.position, touch.deltaPosition);
                if (!t.isDrag && now - t.startTime < tapTime) tapped.Raise(t);
                released.Raise(t);
                // Erased only after released, so listeners can still find the touch by id. The
                // reference t must not be used after this.
                m_Touches.erase(m_Touches.begin() + static_cast<std::ptrdiff_t>(index));
                break;
        }
    }
    // One dragging finger of the first two is enough. The event carries pointers into m_Touches,
    // so listeners must not keep them.
    if (m_Touches.size() > 1 && (m_Touches[0].isDrag || m_Touches[1].isDrag))
        pinched.Raise(PinchInfo{&m_Touches[0], &m_Touches[1]});
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::InputController) {
    type.Field("dragThresholdTouch", &Self::dragThresholdTouch)
        .Field("dragThresholdMouse", &Self::dragThresholdMouse)
        .Field("tapTime", &Self::tapTime)
        .Field("holdTime", &Self::holdTime)
        .Field("mouseWheelSensitivity", &Self::mouseWheelSensitivity)
        .Field("trackMouseButtons", &Self::trackMouseButtons)
        .Field("flickThreshold", &Self::flickThreshold);
}

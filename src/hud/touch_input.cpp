/*
 * Drives the camera rig from the input controller's finger events. A drag pans directly, while a
 * release after a drag stores a pan step that OnUpdate replays and shrinks each frame until it
 * dies out or a press clears it. A pinch changes the zoom, and recovery from it waits until fewer
 * than two fingers are down. The handlers do nothing without a rig, apart from the press.
 */
#include "hud/touch_input.h"

#include <cmath>

#include "hud/input_controller.h"
#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

bool TouchInput::shouldActivate() const {
    return Platform::Input::touchCount() > 0;
}

void TouchInput::OnEnable() {
    InputController* controller = InputController::instance();
    if (!controller) {
        Platform::Log::Error("[UI] Keyboard and Mouse UI requires InputController", this);
        return;
    }
    controller->pressed.Subscribe(this, &TouchInput::OnPress);
    controller->released.Subscribe(this, &TouchInput::OnRelease);
    controller->dragged.Subscribe(this, &TouchInput::OnDrag);
    controller->pinched.Subscribe(this, &TouchInput::OnPinch);
    m_Subscribed = true;
}

void TouchInput::OnDisable() {
    InputController* controller = InputController::instance();
    // The flag shows that OnEnable found a controller, so only handlers that were added are
    // removed.
    if (controller && m_Subscribed) {
        controller->pressed.Unsubscribe(this, &TouchInput::OnPress);
        controller->released.Unsubscribe(this, &TouchInput::OnRelease);
        controller->dragged.Unsubscribe(this, &TouchInput::OnDrag);
        controller->pinched.Unsubscribe(this, &TouchInput::OnPinch);
    }
    m_Subscribed = false;
    // Without this, a glide cut short here would go on at the next enable.
    m_FlickDirection = Platform::Vector3(0.0f);
}

void TouchInput::OnUpdate() {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    const float dt = Platform::Time::unscaledDeltaTime();
    // Compares the squared length, so the glide ends below a length of 0.0001 and the remainder is
    // set to zero.
    if (glm::dot(m_FlickDirection, m_FlickDirection) > 1e-8f) {
        rig->PanCamera(m_FlickDirection * (dt * 60.0f));
        // Raising the factor to the elapsed sixtieths makes the decay independent of frame rate.
        // With 0.9, one frame at 30 a second keeps 0.9 squared, or 0.81, the same as two frames at
        // 60.
        m_FlickDirection *= std::pow(Platform::Math::Clamp01(flickDecayFactor), dt * 60.0f);
    } else {
        m_FlickDirection = Platform::Vector3(0.0f);
    }
    if (Platform::Input::touchCount() < 2) rig->ZoomRecovery(dt);
}

void TouchInput::OnPress(PointerActionInfo& pointer) {
    if (!dynamic_cast<TouchInfo*>(&pointer)) return;
    m_FlickDirection = Platform::Vector3(0.0f);
}

void TouchInput::OnRelease(PointerActionInfo& pointer) {
    CameraRig* rig = cameraRig.Get();
    if (!rig || !dynamic_cast<TouchInfo*>(&pointer) || !pointer.isDrag || pointer.startedOverUI) return;
    // The flick's velocity is pixels per frame: the ground it sweeps per frame keeps the glide.
    m_FlickDirection =
        rig->ScreenDragToPan(pointer.currentPosition - pointer.flickVelocity, pointer.currentPosition);
}

void TouchInput::OnDrag(PointerActionInfo& pointer) {
    CameraRig* rig = cameraRig.Get();
    // A finger that went down on a widget (the sidebar, a panel) does not move the map.
    if (!rig || !dynamic_cast<TouchInfo*>(&pointer) || pointer.startedOverUI) return;
    const InputController* controller = InputController::instance();
    if (controller && controller->activeTouchCount() > 1) return;  // two fingers zoom
    rig->PanCamera(rig->ScreenDragToPan(pointer.previousPosition, pointer.currentPosition));
}

void TouchInput::OnPinch(PinchInfo pinch) {
    CameraRig* rig = cameraRig.Get();
    if (!rig || !pinch.touch1 || !pinch.touch2) return;
    const float before =
        Platform::Math::Distance(pinch.touch1->previousPosition, pinch.touch2->previousPosition);
    const float now = Platform::Math::Distance(pinch.touch1->currentPosition, pinch.touch2->currentPosition);
    // Fingers moving apart give a negative amount: from 200 to 260 pixels at 0.05 is -3, and
    // closing them gives a positive one.
    rig->ZoomCameraRelative((before - now) * pinchZoomSpeed);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TouchInput) {
    type.Base<Rampart::CameraInputScheme>()
        .Field("panSpeed", &Self::panSpeed)
        .Field("flickDecayFactor", &Self::flickDecayFactor)
        .Field("pinchZoomSpeed", &Self::pinchZoomSpeed);
}

/*
 * Drives the camera rig from two sides: edge and key panning are polled each frame in OnUpdate,
 * while right-button drags and the wheel arrive as InputController events. The subscriptions last
 * only while the scheme is enabled, and without a rig all input is ignored.
 */
#include "hud/keyboard_mouse_input.h"

#include "hud/input_controller.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

bool KeyboardMouseInput::shouldActivate() const {
    // A finger on the screen rules this scheme out, even if a key is down or the mouse moved in
    // the same frame.
    if (Platform::Input::touchCount() > 0) return false;
    if (Platform::Input::anyKey()) return true;
    const InputController* controller = InputController::instance();
    return controller && (controller->mouseButtonPressedThisFrame() || controller->mouseMovedOnThisFrame());
}

void KeyboardMouseInput::OnEnable() {
    InputController* controller = InputController::instance();
    if (!controller) {
        Platform::Log::Error("[UI] Keyboard and Mouse UI requires InputController", this);
        return;
    }
    controller->spunWheel.Subscribe(this, &KeyboardMouseInput::OnWheel);
    controller->dragged.Subscribe(this, &KeyboardMouseInput::OnDrag);
    controller->pressed.Subscribe(this, &KeyboardMouseInput::OnPress);
    // Remembers that the subscriptions were really made, so OnDisable removes only what exists.
    // The controller may also be gone by then, which is why it is looked up again.
    m_Subscribed = true;
}

void KeyboardMouseInput::OnDisable() {
    InputController* controller = InputController::instance();
    if (controller && m_Subscribed) {
        controller->spunWheel.Unsubscribe(this, &KeyboardMouseInput::OnWheel);
        controller->dragged.Unsubscribe(this, &KeyboardMouseInput::OnDrag);
        controller->pressed.Unsubscribe(this, &KeyboardMouseInput::OnPress);
    }
    m_Subscribed = false;
}

void KeyboardMouseInput::OnUpdate() {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    // Unscaled time keeps the camera moving at the same speed when the game's time scale changes
    // or is zero.
    const float dt = Platform::Time::unscaledDeltaTime();
    if (Platform::Input::mousePresent()) {
        // A cursor on the window's very border (or outside it) has left the game: no edge pan.
        const Platform::Vector2 mouse = Platform::Input::mousePosition();
        if (mouse.x > 0.0f && mouse.y > 0.0f && mouse.x < Platform::Screen::width() - 1 &&
            mouse.y < Platform::Screen::height() - 1)
            PanWithScreenCoordinates(mouse, screenPanThreshold, mouseEdgePanSpeed);
    }
    const float x = Platform::Input::GetAxisRaw("Horizontal");
    const float z = Platform::Input::GetAxisRaw("Vertical");
    if ((x != 0.0f || z != 0.0f) && ArrowsPan())
        rig->PanCamera((rig->groundRight() * x + rig->groundForward() * z) *
                       (keyboardPanSpeed * ZoomPanModifier() * dt));
    // Runs every frame, whether or not there was any panning.
    rig->ZoomRecovery(dt);
}

void KeyboardMouseInput::OnDrag(PointerActionInfo& pointer) {
    CameraRig* rig = cameraRig.Get();
    // The controller raises the same events for touches, so the cast filters those out. Id 1 is
    // tracked only if trackMouseButtons is at least 2, as it is by default.
    auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    if (!rig || !button || button->mouseButtonId != 1) return;
    rig->PanCamera(rig->ScreenDragToPan(pointer.previousPosition, pointer.currentPosition) *
                   mouseRmbPanSpeed);
}

void KeyboardMouseInput::OnWheel(WheelInfo wheel) {
    // The sign is flipped: a wheel amount of 0.1 at the default speed of 20 asks for a relative
    // zoom of -2.
    if (CameraRig* rig = cameraRig.Get()) rig->ZoomCameraRelative(-wheel.zoomAmount * wheelZoomSpeed);
}

void KeyboardMouseInput::OnPress(PointerActionInfo& pointer) {
    CameraRig* rig = cameraRig.Get();
    auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    // Tracking ends at the press, before any drag, so the camera doesn't keep following a target
    // while the player pans by hand.
    if (rig && button && button->mouseButtonId == 1) rig->StopTracking();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::KeyboardMouseInput) {
    type.Base<Rampart::CameraInputScheme>()
        .Field("screenPanThreshold", &Self::screenPanThreshold)
        .Field("mouseEdgePanSpeed", &Self::mouseEdgePanSpeed)
        .Field("mouseRmbPanSpeed", &Self::mouseRmbPanSpeed)
        .Field("keyboardPanSpeed", &Self::keyboardPanSpeed)
        .Field("wheelZoomSpeed", &Self::wheelZoomSpeed);
}

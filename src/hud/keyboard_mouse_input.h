#pragma once

#include "hud/camera_input_scheme.h"
#include "hud/pointer_info.h"

namespace Rampart {

// The mouse and keyboard scheme's camera control: screen-edge pan, arrow and WASD keys, dragging
// with the right button, and the wheel to zoom.
class KeyboardMouseInput : public CameraInputScheme {
public:
    float screenPanThreshold = 40.0f;  // pixels from the edge
    float mouseEdgePanSpeed = 20.0f;   // metres a second
    float mouseRmbPanSpeed = 1.0f;     // 1: the ground follows the cursor
    float keyboardPanSpeed = 20.0f;    // metres a second
    float wheelZoomSpeed = 20.0f;      // metres per unit of the wheel axis

    bool shouldActivate() const override;
    bool isDefault() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

protected:
    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnWheel(WheelInfo wheel);
    virtual void OnPress(PointerActionInfo& pointer);
    // Whether the arrow keys pan the camera (not while they move something else).
    virtual bool ArrowsPan() const { return true; }

private:
    bool m_Subscribed = false;
};

}  // namespace Rampart

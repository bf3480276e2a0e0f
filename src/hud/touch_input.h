#pragma once

#include "hud/camera_input_scheme.h"
#include "hud/pointer_info.h"

namespace Rampart {

// The touch scheme's camera control: drag to pan, flick to glide (a press catches it), pinch to
// zoom, and zoom recovery once the fingers are off.
class TouchInput : public CameraInputScheme {
public:
    float panSpeed = 20.0f;         // edge pans, metres a second (drags follow the finger)
    float flickDecayFactor = 0.9f;  // share of a flick kept per sixtieth of a second
    float pinchZoomSpeed = 0.05f;   // metres of zoom per pixel of pinch

    bool shouldActivate() const override;
    bool isDefault() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    const Platform::Vector3& flickDirection() const { return m_FlickDirection; }

protected:
    virtual void OnPress(PointerActionInfo& pointer);
    virtual void OnRelease(PointerActionInfo& pointer);
    virtual void OnDrag(PointerActionInfo& pointer);
    virtual void OnPinch(PinchInfo pinch);

    Platform::Vector3 m_FlickDirection{0.0f};

private:
    bool m_Subscribed = false;
};

}  // namespace Rampart

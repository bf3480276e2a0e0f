#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class Graphic;
class TouchButton;

// The pressed look of an on-screen button: while its TouchButton (on the same object) is held the
// graphic eases to `pressedColor` and the object to `pressedScale` of its size, and back on
// release, over `transitionTime` seconds of real time (so a paused game still answers).
class TouchButtonFeedback : public Component {
public:
    // The graphic recoloured; the object's own graphic when not set.
    Ref<Graphic> graphic;
    Color pressedColor{0.3f, 0.53f, 0.85f, 0.9f};
    float pressedScale = 0.92f;
    float transitionTime = 0.08f;

    // 0 at rest, 1 fully pressed.
    float pressedAmount() const { return m_Pressed; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Show();

    Ref<TouchButton> m_Button;
    Color m_NormalColor = Color::White();
    Vector3 m_NormalScale{1.0f};
    float m_Pressed = 0.0f;
    bool m_Started = false;
};

}  // namespace Platform

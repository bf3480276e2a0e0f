#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "race/race_types.h"

namespace Runway {

// Race steering: the primary pointer's movement since the last frame, in units of
// `sensitivityX`/`sensitivityY` pixels, gives a deflection of -1..1. While no pointer is held
// the "Horizontal" and "Vertical" keys steer instead. The first one created stays registered.
class InputManager : public Platform::Component {
public:
    float sensitivityX = 20.0f;
    float sensitivityY = 20.0f;
    float touchX = 0.0f;
    float touchY = 0.0f;
    bool isPressed = false;
    Platform::Vector3 prePos{0.0f};
    Direction direction = Direction::None;
    // Steer with the arrow and A/D keys while the pointer is up.
    bool keyboardSteering = true;

    static InputManager* Instance() { return s_Instance.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static inline Platform::Ref<InputManager> s_Instance;
};

}  // namespace Runway

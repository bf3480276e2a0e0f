#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Rampart {

// Turns its object by a fixed amount every frame, whatever the time scale.
class Rotator : public Platform::Component {
public:
    Platform::Vector3 rotationSpeed{0.0f};  // degrees per frame
    void OnUpdate() override;
};

}  // namespace Rampart

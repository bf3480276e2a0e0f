#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Rampart {

// Turns a pickup about its upright axis and bobs it up and down, so it reads as something to take.
class SpinAndBob : public Platform::Component {
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.25f;  // metres above and below its resting height
    float bobsPerSecond = 0.5f;

    void OnCreate() override;
    void OnUpdate() override;

private:
    Platform::Vector3 m_Rest{0.0f};
    float m_Phase = 0.0f;
};

}  // namespace Rampart

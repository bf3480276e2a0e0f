#pragma once

#include "platform/scene/component.h"

namespace Rampart {

// A plain rider for ride levels: "Vertical" drives it forwards and backwards, "Horizontal" turns
// it, turning tighter when slow. It stands in where no horse is configured.
class AxisRider : public Platform::Component {
public:
    float speed = 8.0f;          // metres a second at full stick
    float turnRate = 150.0f;     // degrees a second at full stick, standing
    float fastTurnRate = 80.0f;  // degrees a second at full stick, at full speed
    // Held until the start (the count-down's end calls SetRiding).
    bool riding = true;

    void SetRiding(bool ride) { riding = ride; }
    void OnUpdate() override;
};

}  // namespace Rampart

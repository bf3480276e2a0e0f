#pragma once

#include "platform/scene/component.h"

namespace Rampart {

// The player of the intro scene until the ridden horse takes its place: it walks and turns on
// the player's movement input, and only while that input is switched on.
class StandInRider : public Platform::Component {
public:
    float speed = 4.0f;       // metres per second at full stick
    float turnSpeed = 90.0f;  // degrees per second at full stick

    void OnUpdate() override;
    // Metres moved under the player's control since the scene started.
    float distanceRidden() const { return m_DistanceRidden; }

private:
    float m_DistanceRidden = 0.0f;
};

}  // namespace Rampart

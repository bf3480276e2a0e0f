#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/routine.h"

namespace Runway {

// An obstacle on the road: a random turn, size and spin each time it is put on a piece, and
// optionally lifted to the middle of the tunnel.
class ObstacleContrller : public Platform::Component {
public:
    static constexpr float k_CenterDelay = 0.05f;

    bool isCenter = false;
    float scaleFrequency = 0.0f;
    Platform::Vector3 minScale{1.0f};
    Platform::Vector3 maxScale{2.0f};
    bool randomRotationAtStart = false;
    Platform::Vector3 minRotation{0.0f};
    Platform::Vector3 maxRotation{0.0f};
    float rotationFrequency = 0.0f;
    Platform::Vector3 dirRotation{0.0f};
    float minSpeedRotation = 3.0f;
    float maxSpeedRotaion = 6.0f;
    float currentSpeedRotation = 0.0f;
    bool isRotate = false;

    void OnStart() override;
    // A copy reused from the road's pool is dressed afresh when it comes back.
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Randomise();
    Platform::Routine CenterSoon();
};

}  // namespace Runway

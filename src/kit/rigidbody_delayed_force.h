#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Fieldkit {

// Added to a fresh ragdoll: on its first frame every rigid body below it gets `forceToAdd` as its
// velocity and a tumble about the ragdoll's right axis.
class RigidbodyDelayedForce : public Platform::Component {
public:
    static constexpr float k_MaxAngularSpeed = 45.0f;  // radians per second

    Platform::Vector3 forceToAdd{0.0f};

    void OnStart() override;
};

}  // namespace Fieldkit

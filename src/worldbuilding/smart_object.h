#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {
class Collider;
class Transform;
}  // namespace Platform

namespace Rampart {

// Lays its children out evenly on a circle around itself, each facing outward, and settles each
// on the ground below it (moved to the blend of four ground probes under the corners of its box
// collider and tilted to their blended normal). Recomputed from scratch every frame, so the ring
// follows when the object or the ground moves.
class SmartObject : public Platform::Component {
public:
    static constexpr float k_ProbeHeight = 100.0f;

    float distance = 10.0f;       // ring radius, world units
    float rotationOffset = 0.0f;  // extra turn of every child about the up axis, degrees

    // The surface normal under the child, with the blended ground point in `center`. The child's
    // own colliders are out of the physics meanwhile, so the probes cannot hit it.
    Platform::Vector3 Ground(Platform::Transform& child, Platform::Vector3& center);

    void OnUpdate() override;

private:
    std::vector<Platform::Collider*> m_Colliders;  // reused by every probe
};

}  // namespace Rampart

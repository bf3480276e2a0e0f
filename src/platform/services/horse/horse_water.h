#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

// A body of water that horses swim in: a box of `size` around its object (turned with the
// object's yaw), whose top is the surface. Horses ask every live volume, so no collider is needed
// and a horse knows about water ahead of it before it gets its hooves wet.
class HorseWater : public Component {
public:
    Vector3 size{10.0f, 2.0f, 10.0f};

    float surfaceHeight() const;
    // Whether the point lies inside the volume, or above it and below the surface plus `above`.
    bool Contains(const Vector3& point, float above = 0.0f) const;

    // The highest surface over `point` among the live volumes of the current world; false when
    // the point is in no water.
    static bool SurfaceAt(const Vector3& point, float& surface, float above = 0.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Platform

#pragma once

#include "platform/scene/math.h"

namespace Rampart {

// One triangle of a node's area, in the area object's local space, with its area.
class Triangle {
public:
    Platform::Vector3 v0{0.0f};
    Platform::Vector3 v1{0.0f};
    Platform::Vector3 v2{0.0f};
    float area = 0.0f;

    Triangle() = default;
    // Works out the area from the sides (Heron's formula).
    Triangle(const Platform::Vector3& a, const Platform::Vector3& b, const Platform::Vector3& c);
};

}  // namespace Rampart

#pragma once

#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Rampart {

// The nine named parts of a nine-slice building block ("TL", "T", "TR", "L", "C", "R", "BL", "B",
// "BR") and the alternative centres.
struct SmartParts {
    Platform::Ref<Platform::Transform> topLeft;
    Platform::Ref<Platform::Transform> top;
    Platform::Ref<Platform::Transform> topRight;
    Platform::Ref<Platform::Transform> left;
    Platform::Ref<Platform::Transform> center;
    Platform::Ref<Platform::Transform> right;
    Platform::Ref<Platform::Transform> bottomLeft;
    Platform::Ref<Platform::Transform> bottom;
    Platform::Ref<Platform::Transform> bottomRight;
    std::vector<Platform::Ref<Platform::Transform>> alternateCenters;

    // Every part and alternative centre that exists.
    void SetActive(bool active) const;
};

}  // namespace Rampart

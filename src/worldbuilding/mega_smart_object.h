#pragma once

#include "platform/render/bounds.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "worldbuilding/smart_slices.h"

namespace Rampart {

// A nine-slice building block. Its set-up (run by the authoring tools when the component is added
// or reset) finds the named parts among its children, makes sure a "Generated" container exists
// and measures the centre part; the results are kept with the component's configuration.
class MegaSmartObject : public Platform::Component {
public:
    static constexpr const char* k_GeneratedName = "Generated";

    Platform::Bounds originBounds;
    Platform::Bounds bounds;
    SmartParts parts;
    Platform::Ref<Platform::Transform> generated;

    // The set-up. Without a "C" child the bounds cannot be measured: MissingReferenceError, after
    // the parts and the container have been found.
    void Reset();
};

}  // namespace Rampart

#pragma once

#include "core/stars_runtime_set.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// A collectible star of a ride level: a member of its star set while it is enabled. Collecting a
// star switches it off, which takes it out of the set.
class Star : public Platform::Component {
public:
    // The set this star belongs to; configured per instance.
    Platform::Ref<StarsRuntimeSet> RuntimeSet;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Rampart

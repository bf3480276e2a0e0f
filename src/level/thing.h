#pragma once

#include "core/thing_runtime_set.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// A countable thing that the player clears: a member of its set while it is enabled. Clearing one
// during a race also scores a point.
class Thing : public Platform::Component {
public:
    // The set this thing belongs to; configured per instance.
    Platform::Ref<ThingRuntimeSet> RuntimeSet;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Rampart

#pragma once

#include <string>

#include "actors/alignment_provider.h"
#include "platform/scene/component.h"
#include "platform/scene/layer_mask.h"

namespace Rampart {

// Base of a tower level's or unit's working parts; carries the owner's alignment and the layers
// its enemies are on.
class Affector : public Platform::Component {
public:
    std::string description;
    const IAlignmentProvider* alignment = nullptr;
    Platform::LayerMask enemyMask = Platform::LayerMask::Everything();

    virtual void Initialize(const IAlignmentProvider* affectorAlignment, Platform::LayerMask mask);
    virtual void Initialize(const IAlignmentProvider* affectorAlignment);
};

}  // namespace Rampart

#pragma once

#include <vector>

#include "actors/alignment_provider.h"
#include "platform/scene/asset.h"
#include "platform/scene/object.h"

namespace Rampart {

// An alignment asset: it may hurt exactly the alignments listed as its opponents.
class SimpleAlignment : public Platform::Asset, public IAlignmentProvider {
public:
    std::vector<Platform::Ref<SimpleAlignment>> opponents;

    // True for no alignment at all and for a listed opponent.
    bool CanHarm(const IAlignmentProvider* other) const override;
};

}  // namespace Rampart

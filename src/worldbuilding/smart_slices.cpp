/*
 * Switches a block's parts on or off together, skipping empty references so that an incomplete
 * block works too.
 */
#include "worldbuilding/smart_slices.h"

#include "platform/scene/scene_object.h"

namespace Rampart {

void SmartParts::SetActive(bool active) const {
    const Platform::Ref<Platform::Transform>* nine[] = {
        &topLeft, &top, &topRight, &left, &center, &right, &bottomLeft, &bottom, &bottomRight};
    for (const auto* part : nine)
        if (Platform::Transform* t = part->Get()) t->sceneObject()->SetActive(active);
    // May include the centre again, which just receives the same state twice.
    for (const auto& part : alternateCenters)
        if (Platform::Transform* t = part.Get()) t->sceneObject()->SetActive(active);
}

}  // namespace Rampart

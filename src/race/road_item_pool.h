#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Runway {

// Coins and obstacles taken off the road wait here, switched off, until a dressing asks for a
// copy of the same template: the road is dressed again and again without making new objects.
class RoadItemPool : public Platform::Component {
public:
    // A switched-on copy of `original` at that world position with no rotation, the last child
    // of `parent`: a parked one when there is one, else a new copy.
    Platform::SceneObject* Take(const Platform::SceneObject* original, const Platform::Vector3& position,
                                Platform::Transform* parent);
    // Parks a copy this pool handed out; anything else is destroyed.
    void Return(Platform::SceneObject* item);
    // Parks copies of `original` until `count` of them exist, so that no dressing has to make one
    // (a road of n pieces never shows more than n copies of a kind at once).
    void Prewarm(const Platform::SceneObject* original, int count);

    std::size_t parkedCount() const;

private:
    struct Entry {
        const Platform::SceneObject* original = nullptr;
        Platform::Ref<Platform::SceneObject> item;
        bool parked = false;
    };
    Platform::Transform* ParkingPlace();

    std::vector<Entry> m_Entries;
    Platform::Ref<Platform::SceneObject> m_Parking;
};

}  // namespace Runway

#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Runway {

// The floor part of a road piece; its children are the items placed on the piece.
class PlaneController : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> listEnemys;
    Platform::Ref<Platform::SceneObject> coin;

    // Puts a coin on the floor part.
    void CreateItem();
    // Puts a randomly chosen obstacle on it.
    void CreateEnemy();
    // Takes off the first item, if there is one (the last dressing's, unless the rider took it).
    void ClearItem();
};

// Takes an item off the road: back to the road's pool when it came from there, else destroyed.
void RemoveRoadItem(Platform::SceneObject* item);

}  // namespace Runway

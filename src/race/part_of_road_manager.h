#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Runway {

class PlaneController;

// One road piece: four sides around the tunnel and, as its first child, the floor part that
// carries the piece's coin or obstacle. Once the rider is more than 20 units past it, the piece
// jumps to the front of the road and is dressed again.
class PartOfRoadManager : public Platform::Component {
public:
    static constexpr float k_RecycleDistance = 20.0f;

    Platform::Ref<Platform::SceneObject> left;
    Platform::Ref<Platform::SceneObject> right;
    Platform::Ref<Platform::SceneObject> top;
    Platform::Ref<Platform::SceneObject> bot;

    PlaneController* floor() const;

    void OnStart() override;
    void OnFixedUpdate() override;
};

}  // namespace Runway

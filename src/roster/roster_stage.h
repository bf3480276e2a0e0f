#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class SceneObject;
}

namespace Rampart {

class SimpleMainMenuPage;

// Shows a roster page's models in the menu's 3D scene only while that page is on screen, so the
// rider and horse pages can share one stage and the other pages see the pasture alone.
class RosterStage : public Platform::Component {
public:
    Platform::Ref<SimpleMainMenuPage> page;
    Platform::Ref<Platform::SceneObject> models;

    void OnUpdate() override;
};

}  // namespace Rampart

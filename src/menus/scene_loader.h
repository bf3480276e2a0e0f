#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Rampart {

// A button's way out of a scene at once: to a fixed scene, or the active scene from its start.
class SceneLoader : public Platform::Component {
public:
    std::string sceneToLoadName = "LevelSelect";

    void LoadScene();
    void RestartCurrentScene();
};

}  // namespace Rampart

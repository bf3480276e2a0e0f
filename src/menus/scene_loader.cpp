/*
 * Passes a scene name to the current scene manager, either the configured one or that of the scene
 * now active.
 */
#include "menus/scene_loader.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"

namespace Rampart {

void SceneLoader::LoadScene() {
    Platform::SceneManager::Current().LoadScene(sceneToLoadName);
}

void SceneLoader::RestartCurrentScene() {
    auto& scenes = Platform::SceneManager::Current();
    // Restarting is loading the active scene again by its own name.
    scenes.LoadScene(scenes.activeScene().name);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SceneLoader) {
    type.Field("sceneToLoadName", &Self::sceneToLoadName)
        .Method("LoadScene", &Self::LoadScene)
        .Method("RestartCurrentScene", &Self::RestartCurrentScene);
}

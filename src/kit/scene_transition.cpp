/*
 * Starts a scene load once, whether asked by a call to Go or by a collider entering the trigger.
 */
#include "kit/scene_transition.h"

#include "kit/player_controller.h"
#include "menus/loading_menu.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

void SceneTransition::Go() {
    if (m_Started) return;
    // Never cleared here, so a second collider or button press cannot start another load.
    m_Started = true;
    if (Rampart::LoadingMenu* loading = loadingMenu.Get())
        loading->Load(sceneName);
    else
        Platform::SceneManager::Current().LoadScene(sceneName);
}

void SceneTransition::OnTriggerEnter(Platform::Collider& other) {
    if (playerOnly && !other.sceneObject()->GetInParent<PlayerController>()) return;
    Go();
}

}  // namespace Fieldkit

/*
 * Sets up the platform button first, then adds the quit listener and deactivates the object, all
 * during creation.
 */
#include "menus/exit_button.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/application.h"

namespace Rampart {

void ExitButton::OnCreate() {
    Platform::Button::OnCreate();
    onClick.AddListener([] { Platform::Application::Quit(); }, this);
    sceneObject()->SetActive(false);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ExitButton) {
    type.Base<Platform::Button>();
}

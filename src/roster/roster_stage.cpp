/*
 * Compares the page's visibility with the models' active state on each update and calls SetActive
 * only when they differ.
 */
#include "roster/roster_stage.h"

#include "menus/simple_main_menu_page.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void RosterStage::OnUpdate() {
    Platform::SceneObject* shown = models.Get();
    SimpleMainMenuPage* p = page.Get();
    if (!shown || !p) return;
    const bool onScreen = p->isShown();
    if (shown->activeSelf() != onScreen) shown->SetActive(onScreen);
}

}  // namespace Rampart

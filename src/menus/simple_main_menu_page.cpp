/*
 * Shows and hides a menu page, with SetVisible as the one place that chooses between canvas and
 * object. Derived pages can call it directly to skip the balances that Show writes.
 */
#include "menus/simple_main_menu_page.h"

#include <string>

#include "menus/display_text.h"
#include "persistence/game_manager.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void SimpleMainMenuPage::SetVisible(bool visible) {
    if (Platform::Canvas* c = canvas.Get())
        c->SetEnabled(visible);
    else
        sceneObject()->SetActive(visible);
}

bool SimpleMainMenuPage::isShown() const {
    // An enabled canvas under an inactive parent is not on screen, so the hierarchy is asked
    // first; without a canvas it alone decides.
    if (!sceneObject()->activeInHierarchy()) return false;
    const Platform::Canvas* c = canvas.Get();
    return !c || c->enabled();
}

void SimpleMainMenuPage::Show() {
    SetVisible(true);
    GameManager* manager = GameManager::instance();
    // Without a game manager the page still opens, and its labels keep their text.
    if (!manager) return;
    if (currencyText) SetDisplayText(currencyText.Get(), std::to_string(manager->GetCurrency()));
    if (gemsText) SetDisplayText(gemsText.Get(), std::to_string(manager->GetGems()));
}

void SimpleMainMenuPage::Hide() {
    SetVisible(false);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SimpleMainMenuPage) {
    type.Field("canvas", &Self::canvas)
        .Field("currencyText", &Self::currencyText)
        .Field("gemsText", &Self::gemsText)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide);
}

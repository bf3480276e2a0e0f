/*
 * Switches the shop page on and off through its canvas, or through its whole object when no canvas
 * is set, and refreshes the coin label on each opening.
 */
#include "menus/show_shop_menu.h"

#include <string>

#include "persistence/game_manager.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void ShowShopMenu::Show() {
    if (Platform::Canvas* c = canvas.Get())
        c->SetEnabled(true);
    else
        sceneObject()->SetActive(true);
    // The page is already visible here; without a label or a game manager any old text stays.
    if (Platform::Text* text = currencyText.Get())
        if (GameManager* manager = GameManager::instance())
            text->text = std::to_string(manager->GetCurrency());
}

void ShowShopMenu::Hide() {
    if (Platform::Canvas* c = canvas.Get())
        c->SetEnabled(false);
    else
        sceneObject()->SetActive(false);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ShowShopMenu) {
    type.Field("canvas", &Self::canvas)
        .Field("currencyText", &Self::currencyText)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide);
}

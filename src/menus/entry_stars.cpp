/*
 * Free helpers for entry buttons: one paints stars, one reads the record from the game manager,
 * and one finds the loading page through the hierarchy's root object.
 */
#include "menus/entry_stars.h"

#include <algorithm>
#include <string>

#include "menus/loading_menu.h"
#include "menus/rampart_main_menu.h"
#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/transform.h"

namespace Rampart {

void ShowAchievedStars(const std::vector<Platform::Ref<Platform::Image>>& stars,
                       const Platform::Ref<Platform::Sprite>& achieved, int count) {
    // Limits the count to the images present: 5 stars on 3 images paint 3, and a negative count
    // paints none.
    const int n = std::min(count, static_cast<int>(stars.size()));
    for (int i = 0; i < n; ++i)
        if (Platform::Image* image = stars[static_cast<std::size_t>(i)].Get()) image->sprite = achieved;
}

int RecordedStars(std::string_view id) {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->GetStarsForLevel(id) : -1;
}

void LoadThroughMenu(const Platform::Component& from, const std::string& scene) {
    // The menu component must sit on the root object itself; without it or its loading page the
    // scene is not loaded and an error is logged.
    RampartMainMenu* menu = from.transform()->root()->Get<RampartMainMenu>();
    LoadingMenu* loading = menu ? menu->loadingMenu.Get() : nullptr;
    if (!loading) {
        Platform::Log::Error("[UI] No menu with a loading page above this button", &from);
        return;
    }
    loading->Load(scene);
}

}  // namespace Rampart

/*
 * Starts one of two configured scenes from the mode page; both buttons go through Load, which
 * gives LoadThroughMenu this page and the scene's name.
 */
#include "menus/show_mode_section_menu.h"

#include "menus/entry_stars.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void ShowModeSectionMenu::Load(const std::string& scene) {
    LoadThroughMenu(*this, scene);
}

void ShowModeSectionMenu::LoadOpenWorldScene() {
    Load(OpenWorldSceneName);
}

void ShowModeSectionMenu::LoadHorseRacingScene() {
    Load(HorseRacingSceneName);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ShowModeSectionMenu) {
    // Show and Hide come from the base's reflection; being virtual, they still reach this page's
    // overrides.
    type.Base<Rampart::SimpleMainMenuPage>()
        .Field("OpenWorldSceneName", &Self::OpenWorldSceneName)
        .Field("HorseRacingSceneName", &Self::HorseRacingSceneName)
        .Method("LoadOpenWorldScene", &Self::LoadOpenWorldScene)
        .Method("LoadHorseRacingScene", &Self::LoadHorseRacingScene);
}

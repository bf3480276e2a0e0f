#pragma once

#include <string>

#include "menus/simple_main_menu_page.h"

namespace Rampart {

// The mode page: the open world or the horse race, each loaded behind the loading page. It shows
// no balances.
class ShowModeSectionMenu : public SimpleMainMenuPage {
public:
    std::string OpenWorldSceneName = "OpenWorld";
    std::string HorseRacingSceneName = "HorseRace";

    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void LoadOpenWorldScene();
    void LoadHorseRacingScene();

private:
    void Load(const std::string& scene);
};

}  // namespace Rampart

#pragma once

#include <vector>

#include "menus/level_select_button.h"
#include "menus/simple_main_menu_page.h"
#include "persistence/level_list.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"

namespace Rampart {

// The level map: one button per level of the game manager's level list, built on the page's first
// frame from the stars recorded then. A level opens once the level before it earned two stars;
// until then a lock stands in its place.
class LevelSelectScreen : public SimpleMainMenuPage {
public:
    Platform::Ref<LevelSelectButton> selectionPrefab;
    Platform::Ref<LevelSelectButton> lockPrefab;
    Platform::Ref<Platform::LayoutGroup> layout;
    Platform::Ref<Platform::Button> backButton;

    const std::vector<Platform::Ref<Platform::Button>>& buttons() const { return m_Buttons; }

    void OnStart() override;

private:
    Platform::Ref<LevelList> m_LevelList;
    std::vector<Platform::Ref<Platform::Button>> m_Buttons;
};

}  // namespace Rampart

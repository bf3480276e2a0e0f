#pragma once

#include <vector>

#include "menus/player_select_button.h"
#include "menus/simple_main_menu_page.h"
#include "persistence/player_list.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"

namespace Rampart {

// The roster list: one button per entry of the game manager's roster list, built on the page's
// first frame; an entry opens once the one before it earned two stars.
class PlayerSelectScreen : public SimpleMainMenuPage {
public:
    Platform::Ref<PlayerSelectButton> selectionPrefab;
    Platform::Ref<PlayerSelectButton> lockPrefab;
    Platform::Ref<Platform::LayoutGroup> layout;

    const std::vector<Platform::Ref<Platform::Button>>& buttons() const { return m_Buttons; }

    void OnStart() override;

private:
    Platform::Ref<PlayerList> p_PlayerList;
    std::vector<Platform::Ref<Platform::Button>> m_Buttons;
};

}  // namespace Rampart

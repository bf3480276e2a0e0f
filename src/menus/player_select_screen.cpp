/*
 * Builds the roster page's buttons from the game manager's list on the first frame, then links the
 * inner ones to their neighbours for navigation.
 */
#include "menus/player_select_screen.h"

#include "menus/entry_button_list.h"
#include "persistence/game_manager.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void PlayerSelectScreen::OnStart() {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    p_PlayerList = manager->playerList;
    const PlayerList* list = p_PlayerList.Get();
    // The lock prefab is not required here: it is passed on even when null.
    if (!layout || !selectionPrefab || !list) return;
    // With four buttons the loop below links 1 and 2; writing i + 1 < size() keeps an empty list
    // from wrapping around.
    BuildEntryButtons(*list, *selectionPrefab, lockPrefab.Get(), *layout->transform(), m_Buttons,
                      [](PlayerSelectButton& b, const PlayerItem& item) { b.Initialize(item); });
    // The first and last buttons keep the links they were configured with.
    for (std::size_t i = 1; i + 1 < m_Buttons.size(); ++i)
        SetUpNavigation(m_Buttons[i].Get(), m_Buttons[i - 1].Get(), m_Buttons[i + 1].Get());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PlayerSelectScreen) {
    type.Base<Rampart::SimpleMainMenuPage>()
        .Field("selectionPrefab", &Self::selectionPrefab)
        .Field("lockPrefab", &Self::lockPrefab)
        .Field("layout", &Self::layout);
}

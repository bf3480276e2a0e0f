/*
 * Builds the level map's buttons from the game manager's level list, then links them left to right
 * for navigation. A missing manager, list, layout or prefab leaves the page without buttons.
 */
#include "menus/level_select_screen.h"

#include "menus/entry_button_list.h"
#include "persistence/game_manager.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void LevelSelectScreen::OnStart() {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    m_LevelList = manager->levelList;
    const LevelList* list = m_LevelList.Get();
    if (!layout || !selectionPrefab || !list) return;
    BuildEntryButtons(*list, *selectionPrefab, lockPrefab.Get(), *layout->transform(), m_Buttons,
                      [](LevelSelectButton& b, const PlayerItem& item) { b.Initialize(item, nullptr); });
    // Counts buttons, not levels: without a lock prefab closed levels get none.
    const std::size_t n = m_Buttons.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The first button leads back to the back button and the last has no right link. Of three,
        // the middle one links to the first and third.
        Platform::Selectable* left = i == 0 ? backButton.Get() : m_Buttons[i - 1].Get();
        Platform::Selectable* right = i + 1 < n ? m_Buttons[i + 1].Get() : nullptr;
        SetUpNavigation(m_Buttons[i].Get(), left, right);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelSelectScreen) {
    type.Base<Rampart::SimpleMainMenuPage>()
        .Field("selectionPrefab", &Self::selectionPrefab)
        .Field("lockPrefab", &Self::lockPrefab)
        .Field("layout", &Self::layout)
        .Field("backButton", &Self::backButton);
}

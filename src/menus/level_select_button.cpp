#include "menus/level_select_button.h"

#include "menus/display_text.h"
#include "menus/entry_stars.h"
#include "menus/mouse_scroll.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void LevelSelectButton::Initialize(const PlayerItem& item, MouseScroll* mouseScroll) {
    if (!m_Button) m_Button = Get<Platform::Button>();
    if (!titleDisplay) return;
    m_Item = item;
    m_HasItem = true;
    SetDisplayText(titleDisplay.Get(), m_Item.id);
    HasPlayedState();
    m_MouseScroll = mouseScroll;
}

void LevelSelectButton::HasPlayedState() {
    if (!m_HasItem) return;
    const int recorded = RecordedStars(m_Item.id);
    if (recorded >= 0) ShowAchievedStars(stars, starAchieved, recorded);
}

void LevelSelectButton::ButtonClicked() {
    ChangeScenes();
}

void LevelSelectButton::ChangeScenes() {
    if (m_HasItem) LoadThroughMenu(*this, m_Item.sceneName);
}

void LevelSelectButton::OnDestroy() {
    if (Platform::Button* b = m_Button.Get()) b->onClick.RemoveAllListeners();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelSelectButton) {
    type.Field("m_Button", &Self::m_Button)
        .Field("titleDisplay", &Self::titleDisplay)
        .Field("starAchieved", &Self::starAchieved)
        .Field("stars", &Self::stars)
        .Field("m_MouseScroll", &Self::m_MouseScroll)
        .Method("ButtonClicked", &Self::ButtonClicked)
        .Method("ChangeScenes", &Self::ChangeScenes)
        .Method("HasPlayedState", &Self::HasPlayedState)
        .Method("OnSelected", &Self::OnSelected);
}

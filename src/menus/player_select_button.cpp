#include "menus/player_select_button.h"

#include "menus/entry_stars.h"
#include "menus/mouse_scroll.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void PlayerSelectButton::Initialize(const PlayerItem& item) {
    if (!m_Button) m_Button = Get<Platform::Button>();
    Platform::Text* title = titleDisplay.Get();
    if (!title) return;
    p_Item = item;
    m_HasItem = true;
    title->text = p_Item.name;
    if (Platform::Text* text = description.Get()) text->text = p_Item.description;
    HasPlayedState();
}

void PlayerSelectButton::HasPlayedState() {
    if (!m_HasItem) return;
    const int recorded = RecordedStars(p_Item.id);
    if (recorded >= 0) ShowAchievedStars(stars, starAchieved, recorded);
}

void PlayerSelectButton::ButtonClicked() {
    ChangeScenes();
}

void PlayerSelectButton::ChangeScenes() {
    if (m_HasItem) LoadThroughMenu(*this, p_Item.sceneName);
}

void PlayerSelectButton::OnDestroy() {
    if (Platform::Button* b = m_Button.Get()) b->onClick.RemoveAllListeners();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PlayerSelectButton) {
    type.Field("m_Button", &Self::m_Button)
        .Field("titleDisplay", &Self::titleDisplay)
        .Field("description", &Self::description)
        .Field("starAchieved", &Self::starAchieved)
        .Field("stars", &Self::stars)
        .Field("m_MouseScroll", &Self::m_MouseScroll)
        .Method("ButtonClicked", &Self::ButtonClicked)
        .Method("ChangeScenes", &Self::ChangeScenes)
        .Method("HasPlayedState", &Self::HasPlayedState)
        .Method("OnSelected", &Self::OnSelected);
}

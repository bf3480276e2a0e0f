/*
 * Keeps a copy of the entry and a flag saying that one was stored. Showing stars and loading the
 * scene both do nothing until Store has run, which is what makes a click on a lock button
 * harmless. Derived buttons call TakeButton and Store themselves.
 */
#include "menus/entry_button.h"

#include "menus/entry_stars.h"
#include "menus/mouse_scroll.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void EntryButton::TakeButton() {
    if (!m_Button) m_Button = Get<Platform::Button>();
}

void EntryButton::Store(const PlayerItem& item) {
    m_Item = item;
    m_HasItem = true;
}

void EntryButton::HasPlayedState() {
    if (!m_HasItem) return;
    const int recorded = RecordedStars(m_Item.id);
    // A negative count means there is no game manager; the stars then keep their sprites.
    if (recorded >= 0) ShowAchievedStars(stars, starAchieved, recorded);
}

void EntryButton::ChangeScenes() {
    if (m_HasItem) LoadThroughMenu(*this, m_Item.sceneName);
}

void EntryButton::OnDestroy() {
    // Removes all the button's listeners, including those added by other objects.
    if (Platform::Button* b = m_Button.Get()) b->onClick.RemoveAllListeners();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::EntryButton) {
    type.Abstract()
        .Field("m_Button", &Self::m_Button)
        .Field("starAchieved", &Self::starAchieved)
        .Field("stars", &Self::stars)
        .Field("m_MouseScroll", &Self::m_MouseScroll)
        .Method("ButtonClicked", &Self::ButtonClicked)
        .Method("ChangeScenes", &Self::ChangeScenes)
        .Method("HasPlayedState", &Self::HasPlayedState)
        .Method("OnSelected", &Self::OnSelected);
}

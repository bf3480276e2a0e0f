/*
 * Fills the button from a level entry: title, stars and scroll reference.
 */
#include "menus/level_select_button.h"

#include "menus/display_text.h"
#include "menus/mouse_scroll.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void LevelSelectButton::Initialize(const PlayerItem& item, MouseScroll* mouseScroll) {
    TakeButton();
    // Without a title nothing is stored, so a click loads nothing.
    if (!titleDisplay) return;
    Store(item);
    SetDisplayText(titleDisplay.Get(), item.id);
    // Needs the entry from Store; before that it returns at once.
    HasPlayedState();
    m_MouseScroll = mouseScroll;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelSelectButton) {
    type.Base<Rampart::EntryButton>().Field("titleDisplay", &Self::titleDisplay);
}

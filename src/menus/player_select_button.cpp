/*
 * Fills one roster button from its entry, handing the entry to the inherited Store before
 * HasPlayedState runs.
 */
#include "menus/player_select_button.h"

#include "platform/scene/reflection.h"

namespace Rampart {

void PlayerSelectButton::Initialize(const PlayerItem& item) {
    TakeButton();
    Platform::Text* title = titleDisplay.Get();
    // Without a title label nothing is stored or written, although TakeButton has already run.
    if (!title) return;
    Store(item);
    title->text = item.name;
    if (Platform::Text* text = description.Get()) text->text = item.description;
    HasPlayedState();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PlayerSelectButton) {
    type.Base<Rampart::EntryButton>()
        .Field("titleDisplay", &Self::titleDisplay)
        .Field("description", &Self::description);
}

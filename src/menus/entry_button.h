#pragma once

#include <vector>

#include "persistence/player_item.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace Rampart {

class MouseScroll;

// What the level and roster buttons share: the entry they stand for, the stars recorded for it,
// and a click that loads its scene behind the menu's loading page.
class EntryButton : public Platform::Component {
public:
    Platform::Ref<Platform::Button> m_Button;
    Platform::Ref<Platform::Sprite> starAchieved;
    std::vector<Platform::Ref<Platform::Image>> stars;
    Platform::Ref<MouseScroll> m_MouseScroll;

    void ButtonClicked() { ChangeScenes(); }
    void ChangeScenes();
    void HasPlayedState();
    void OnSelected() {}

    // The entry; null until initialised (a lock button never is).
    const PlayerItem* item() const { return m_HasItem ? &m_Item : nullptr; }
    Platform::Button* button() const { return m_Button.Get(); }

    void OnDestroy() override;

protected:
    // Takes the button if not yet held; stores the entry and shows its stars.
    void Store(const PlayerItem& item);
    void TakeButton();

private:
    PlayerItem m_Item;
    bool m_HasItem = false;
};

}  // namespace Rampart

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

// A level's button on the level map: its id, the stars recorded for it, and a click that loads
// its scene behind the menu's loading page.
class LevelSelectButton : public Platform::Component {
public:
    Platform::Ref<Platform::Button> m_Button;
    Platform::Ref<Platform::Component> titleDisplay;
    Platform::Ref<Platform::Sprite> starAchieved;
    std::vector<Platform::Ref<Platform::Image>> stars;
    Platform::Ref<MouseScroll> m_MouseScroll;

    void Initialize(const PlayerItem& item, MouseScroll* mouseScroll);
    void ButtonClicked();
    void ChangeScenes();
    void HasPlayedState();
    void OnSelected() {}

    // The level entry; null until initialised.
    const PlayerItem* item() const { return m_HasItem ? &m_Item : nullptr; }
    Platform::Button* button() const { return m_Button.Get(); }

    void OnDestroy() override;

private:
    PlayerItem m_Item;
    bool m_HasItem = false;
};

}  // namespace Rampart

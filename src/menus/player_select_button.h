#pragma once

#include <vector>

#include "persistence/player_item.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace Rampart {

class MouseScroll;

// A roster entry's button: its name and description, the stars recorded for it, and a click
// that loads its scene behind the menu's loading page.
class PlayerSelectButton : public Platform::Component {
public:
    Platform::Ref<Platform::Button> m_Button;
    Platform::Ref<Platform::Text> titleDisplay;
    Platform::Ref<Platform::Text> description;
    Platform::Ref<Platform::Sprite> starAchieved;
    std::vector<Platform::Ref<Platform::Image>> stars;
    Platform::Ref<MouseScroll> m_MouseScroll;

    void Initialize(const PlayerItem& item);
    void ButtonClicked();
    void ChangeScenes();
    void HasPlayedState();
    void OnSelected() {}

    const PlayerItem* item() const { return m_HasItem ? &p_Item : nullptr; }
    Platform::Button* button() const { return m_Button.Get(); }

    void OnDestroy() override;

private:
    PlayerItem p_Item;
    bool m_HasItem = false;
};

}  // namespace Rampart

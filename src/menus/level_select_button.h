#pragma once

#include "menus/entry_button.h"

namespace Rampart {

// A level's button on the level map: it shows the level's id and the stars recorded for it.
class LevelSelectButton : public EntryButton {
public:
    // A canvas text or a world-space text label.
    Platform::Ref<Platform::Component> titleDisplay;

    void Initialize(const PlayerItem& item, MouseScroll* mouseScroll);
};

}  // namespace Rampart

#pragma once

#include "menus/entry_button.h"
#include "platform/ui/text.h"

namespace Rampart {

// A roster entry's button: it shows the entry's name and description and the stars recorded.
class PlayerSelectButton : public EntryButton {
public:
    Platform::Ref<Platform::Text> titleDisplay;
    Platform::Ref<Platform::Text> description;

    void Initialize(const PlayerItem& item);
};

}  // namespace Rampart

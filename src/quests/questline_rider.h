#pragma once

#include <string>

#include "quests/questline_attack.h"

namespace Rampart {

// The interaction zone on the player's character: pressing the interact button interacts with
// the targets inside, or uses the wand on them when an item of the inventory is in use.
class QuestlineRider : public QuestTargetZone {
public:
    std::string interactButton = "Fire2";

    void Interact();
    void OnLateUpdate() override;
};

}  // namespace Rampart

#pragma once

#include <string>

#include "platform/scene/asset.h"
#include "platform/scene/object.h"
#include "platform/ui/sprite.h"

namespace Rampart {

// Prices, health and texts of one tower level.
class TowerLevelData : public Platform::Asset {
public:
    std::string description;
    std::string upgradeDescription;
    int cost = 0;  // purchase price at level 0, upgrade price above
    int sell = 0;  // returned when sold outside the building phase
    int maxHealth = 0;
    int startingHealth = 0;
    Platform::Ref<Platform::Sprite> icon;
};

}  // namespace Rampart

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace Rampart {

class Tower;

// The texts that describe a tower at one of its levels. Texts that are not set are skipped.
class TowerInfoDisplay : public Platform::Component {
public:
    Platform::Ref<Platform::Text> towerName;
    Platform::Ref<Platform::Text> description;
    Platform::Ref<Platform::Text> dps;
    Platform::Ref<Platform::Text> level;
    Platform::Ref<Platform::Text> health;
    Platform::Ref<Platform::Text> dimensions;
    Platform::Ref<Platform::Text> upgradeCost;
    Platform::Ref<Platform::Text> sellPrice;

    void Show(Tower* tower);
    void Show(Tower* tower, int levelOfTower);
};

}  // namespace Rampart

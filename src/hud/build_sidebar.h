#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

class Tower;
class TowerSpawnButton;

// The strip of spawn buttons, one per tower the level offers, with the start-wave button.
class BuildSidebar : public Platform::Component {
public:
    Platform::Ref<TowerSpawnButton> towerSpawnButton;

    void StartWaveButtonPressed();
    void AddCurrency(int amount);

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnButtonTapped(Tower* tower);
    void OnButtonDraggedOff(Tower* tower);
};

}  // namespace Rampart

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "towers/tower.h"

namespace Rampart {

class Currency;
class LevelManager;

// One tower of the build sidebar: its price and icon, greyed out while it is unaffordable. A tap
// starts a placement; dragging off it starts a placement by dragging.
class TowerSpawnButton : public Platform::Component, public Platform::IDragHandler {
public:
    Platform::Ref<Platform::Text> buttonText;
    Platform::Ref<Platform::Image> towerIcon;
    Platform::Ref<Platform::Button> buyButton;
    Platform::Ref<Platform::Image> energyIcon;
    Platform::Color energyDefaultColor = Platform::Color::White();
    Platform::Color energyInvalidColor{0.6f, 0.6f, 0.6f, 1.0f};

    Platform::Event<Tower*> buttonTapped;
    Platform::Event<Tower*> draggedOff;

    Tower* tower() const { return m_Tower.Get(); }

    void InitializeButton(Tower* tower);
    void UpdateButton();
    void OnClick();

    void OnDrag(Platform::PointerEventData& event) override;
    bool usesDragThreshold() const override { return false; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    Platform::Ref<Tower> m_Tower;
    Platform::Ref<LevelManager> m_CurrencyOwner;  // m_Currency lives as long as its level manager
    Currency* m_Currency = nullptr;
    Platform::Ref<Platform::RectTransform> m_RectTransform;
};

}  // namespace Rampart

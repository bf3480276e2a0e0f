/*
 * Declares a panel that follows GameUI's selection and keeps a currency subscription only between
 * Show and the next Hide or OnDisable.
 */
#pragma once

#include <vector>

#include "hud/game_ui.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "towers/tower.h"

namespace Rampart {

class TowerInfoDisplay;

// The menu of a tower: it floats over the selected tower with its sell and upgrade buttons and
// its info texts.
class TowerUI : public Platform::Component {
public:
    Platform::Ref<Platform::Text> towerName;
    Platform::Ref<Platform::Text> description;
    Platform::Ref<Platform::Text> upgradeDescription;
    Platform::Ref<Platform::Button> sellButton;
    Platform::Ref<Platform::Button> upgradeButton;
    Platform::Ref<TowerInfoDisplay> towerInfoDisplay;
    Platform::Ref<Platform::RectTransform> panelRectTransform;
    // Show deactivates each of these, so the menu opens with no confirmation pending.
    std::vector<Platform::Ref<Platform::SceneObject>> confirmationButtons;

    // Null before the first Show and after Hide.
    Tower* shownTower() const { return m_Tower.Get(); }

    virtual void Show(Tower* tower);
    virtual void Hide();
    void UpgradeButtonClick();
    void SellButtonClick();

    void OnCreate() override;
    // A null tower means nothing is selected and hides the menu.
    virtual void OnUISelectionChanged(Tower* tower);
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void AdjustPosition();
    void OnGameUIStateChanged(GameUI::State previous, GameUI::State current);
    void OnCurrencyChanged();

private:
    // Passing false only unsubscribes; without a level currency either call does nothing.
    void SubscribeToCurrency(bool subscribe);

    Platform::Ref<Platform::Camera> m_GameCamera;
    // Doubles as the open flag: positioning and currency handling are skipped while it is empty.
    Platform::Ref<Tower> m_Tower;
    Platform::Ref<Platform::Canvas> m_Canvas;
    // The GameUI that OnStart subscribed to, kept for unsubscribing.
    Platform::Ref<GameUI> m_SubscribedUI;
};

}  // namespace Rampart

/*
 * Ties one buy button to a tower and to the level's currency. InitializeButton fills in the price
 * and icon, subscribes UpdateButton to currency changes and runs it once for the starting balance.
 * Clicks and drags only raise events that carry the tower; no money is spent here.
 */
#include "hud/tower_spawn_button.h"

#include <string>

#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "towers/tower.h"

namespace Rampart {

void TowerSpawnButton::OnCreate() {
    m_RectTransform = Get<Platform::RectTransform>();
}

void TowerSpawnButton::InitializeButton(Tower* tower) {
    m_Tower = tower;
    // Price and icon come from level 0, so without it both widgets keep what they had.
    if (tower && !tower->levels.empty() && tower->levels[0]) {
        TowerLevel* first = tower->levels[0].Get();
        if (Platform::Text* text = buttonText.Get()) text->text = std::to_string(first->cost());
        if (Platform::Image* icon = towerIcon.Get())
            if (first->levelData) icon->sprite = first->levelData->icon;
    } else {
        Platform::Log::Warning("[Tower Spawn Button] No level data for tower", this);
    }
    if (LevelManager* level = LevelManager::instance()) {
        m_Currency = level->currency();
        m_CurrencyOwner = level;
        m_Currency->currencyChanged.Subscribe(this, &TowerSpawnButton::UpdateButton);
    } else {
        Platform::Log::Warning("[Tower Spawn Button] No level manager to get currency object", this);
    }
    // The subscription reports later changes only, so the opening state has to be set by this
    // call.
    UpdateButton();
}

void TowerSpawnButton::UpdateButton() {
    if (!m_Currency || !m_CurrencyOwner) return;
    Tower* tower = m_Tower.Get();
    Platform::Button* button = buyButton.Get();
    if (!tower || !button) return;
    const bool affordable = m_Currency->CanAfford(tower->purchaseCost());
    // Works only when affordability and the button disagree. At a price of 10, a balance falling
    // from 12 to 11 changes nothing; falling on to 9 disables the button and recolours the icon.
    if (affordable && !button->interactable) {
        button->interactable = true;
        if (Platform::Image* icon = energyIcon.Get()) icon->color = energyDefaultColor;
    } else if (!affordable && button->interactable) {
        button->interactable = false;
        if (Platform::Image* icon = energyIcon.Get()) icon->color = energyInvalidColor;
    }
}

void TowerSpawnButton::OnDrag(Platform::PointerEventData& event) {
    Platform::RectTransform* rect = m_RectTransform.Get();
    // This is raised for each drag event outside the button, so one drag can raise it many times.
    if (rect && !rect->ContainsScreenPoint(event.position)) draggedOff.Raise(m_Tower.Get());
}

void TowerSpawnButton::OnClick() {
    buttonTapped.Raise(m_Tower.Get());
}

void TowerSpawnButton::OnDestroy() {
    // The owner is checked first because the currency is a raw pointer that cannot tell whether
    // its object still exists.
    if (m_Currency && m_CurrencyOwner)
        m_Currency->currencyChanged.Unsubscribe(this, &TowerSpawnButton::UpdateButton);
    m_Currency = nullptr;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TowerSpawnButton) {
    type.Field("buttonText", &Self::buttonText)
        .Field("towerIcon", &Self::towerIcon)
        .Field("buyButton", &Self::buyButton)
        .Field("energyIcon", &Self::energyIcon)
        .Field("energyDefaultColor", &Self::energyDefaultColor)
        .Field("energyInvalidColor", &Self::energyInvalidColor)
        .Method("OnClick", &Self::OnClick)
        .Method("UpdateButton", &Self::UpdateButton);
}

/*
 * Opens, places and closes the menu of the selected tower. GameUI's selection event leads to Show
 * or Hide, and its change to GameOver also hides the menu. Show fills the buttons and texts once;
 * after that OnUpdate keeps the panel over the tower and currency events refresh only the upgrade
 * button. The GameUI subscriptions last from OnStart to OnDestroy, whereas the currency one is
 * taken by Show and dropped by Hide or OnDisable.
 */
#include "hud/tower_ui.h"
#include "hud/ui_refusal.h"

#include <cctype>

#include "hud/tower_info_display.h"
#include "level/level_manager.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"
#include "towers/tower.h"

namespace Rampart {

namespace {

// Looked up afresh on each call; the result is null without a level manager, so callers check it.
Currency* LevelCurrency() {
    LevelManager* level = LevelManager::instance();
    return level ? level->currency() : nullptr;
}

// Converts byte by byte, so "Range +1" becomes "RANGE +1". The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF, which a plain char may hold.
std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void TowerUI::OnCreate() {
    m_Canvas = Get<Platform::Canvas>();
}

void TowerUI::OnStart() {
    m_GameCamera = Platform::Camera::main();
    if (Platform::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
    if (GameUI* ui = GameUI::instance()) {
        ui->selectionChanged.Subscribe(this, &TowerUI::OnUISelectionChanged);
        ui->stateChanged.Subscribe(this, &TowerUI::OnGameUIStateChanged);
        // Remembered so that OnDestroy unsubscribes from this very object and not from whichever
        // instance is current by then.
        m_SubscribedUI = ui;
    }
}

void TowerUI::OnUpdate() {
    AdjustPosition();
}

void TowerUI::AdjustPosition() {
    Tower* tower = m_Tower.Get();
    Platform::RectTransform* panel = panelRectTransform.Get();
    Platform::Camera* camera = m_GameCamera.Get();
    if (!tower || !panel || !camera) return;
    const Platform::Vector3 screen = camera->WorldToScreenPoint(tower->position());
    // The screen depth is dropped, which keeps the panel at z 0 however far the tower is from the
    // camera.
    panel->transform()->SetPosition({screen.x, screen.y, 0.0f});
}

void TowerUI::OnUISelectionChanged(Tower* tower) {
    if (tower)
        Show(tower);
    else
        Hide();
}

void TowerUI::OnGameUIStateChanged(GameUI::State, GameUI::State current) {
    if (current == GameUI::State::GameOver) Hide();
}

void TowerUI::SubscribeToCurrency(bool subscribe) {
    Currency* money = LevelCurrency();
    if (!money) return;
    // Removing first makes a repeated subscribe leave a single entry, so the handler runs once per
    // change.
    money->currencyChanged.Unsubscribe(this, &TowerUI::OnCurrencyChanged);
    if (subscribe) money->currencyChanged.Subscribe(this, &TowerUI::OnCurrencyChanged);
}

void TowerUI::Show(Tower* tower) {
    if (!tower) return;
    m_Tower = tower;
    // Positioned before the canvas is enabled, so the panel does not show up at the previous
    // tower's place.
    AdjustPosition();
    if (Platform::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(true);
    // A tower that would bring in nothing gets no sell button.
    if (Platform::Button* sell = sellButton.Get())
        sell->sceneObject()->SetActive(tower->GetSellLevel(tower->currentLevel) > 0);
    if (Platform::Button* upgrade = upgradeButton.Get()) {
        Currency* money = LevelCurrency();
        upgrade->interactable = money && money->CanAfford(tower->GetCostForNextLevel());
        const bool more = !tower->isAtMaxLevel();
        upgrade->sceneObject()->SetActive(more);
        // With currentLevel 0 and three levels, next is 1 and levels[1] supplies the text. The
        // bounds and null checks come before the access, so an absent level leaves the old text.
        const auto next = static_cast<std::size_t>(tower->currentLevel + 1);
        if (more && next < tower->levels.size() && tower->levels[next])
            if (Platform::Text* text = upgradeDescription.Get())
                text->text = UpperCase(tower->levels[next]->upgradeDescription());
    }
    // One subscription however often the menu is shown.
    SubscribeToCurrency(true);
    if (TowerInfoDisplay* info = towerInfoDisplay.Get()) info->Show(tower);
    // A confirmation left open for one tower must not carry over to the next.
    for (const auto& ref : confirmationButtons)
        if (Platform::SceneObject* o = ref.Get()) o->SetActive(false);
}

void TowerUI::Hide() {
    // Once this is empty, AdjustPosition and OnCurrencyChanged return early.
    m_Tower.Reset();
    if (GameUI* ui = GameUI::instance())
        if (RadiusVisualizerController* rings = ui->radiusVisualizerController.Get())
            rings->HideRadiusVisualizers();
    if (Platform::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(false);
    SubscribeToCurrency(false);
}

void TowerUI::OnCurrencyChanged() {
    Tower* tower = m_Tower.Get();
    Platform::Button* upgrade = upgradeButton.Get();
    if (!tower || !upgrade) return;
    Currency* money = LevelCurrency();
    // Same rule as in Show: without a currency the upgrade cannot be pressed.
    upgrade->interactable = money && money->CanAfford(tower->GetCostForNextLevel());
}

void TowerUI::UpgradeButtonClick() {
    // Acts on GameUI's own selection, not on m_Tower; an InvalidOperationError becomes a warning.
    EndHandlerOnRefusal(this, [&] {
        if (GameUI* ui = GameUI::instance()) ui->UpgradeSelectedTower();
    });
}

void TowerUI::SellButtonClick() {
    EndHandlerOnRefusal(this, [&] {
        if (GameUI* ui = GameUI::instance()) ui->SellSelectedTower();
    });
}

void TowerUI::OnDisable() {
    // A disabled menu gets no currency events until Show subscribes again.
    SubscribeToCurrency(false);
}

void TowerUI::OnDestroy() {
    if (GameUI* ui = m_SubscribedUI.Get()) {
        ui->selectionChanged.Unsubscribe(this, &TowerUI::OnUISelectionChanged);
        ui->stateChanged.Unsubscribe(this, &TowerUI::OnGameUIStateChanged);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TowerUI) {
    type.Field("towerName", &Self::towerName)
        .Field("description", &Self::description)
        .Field("upgradeDescription", &Self::upgradeDescription)
        .Field("sellButton", &Self::sellButton)
        .Field("upgradeButton", &Self::upgradeButton)
        .Field("towerInfoDisplay", &Self::towerInfoDisplay)
        .Field("panelRectTransform", &Self::panelRectTransform)
        .Field("confirmationButtons", &Self::confirmationButtons)
        .Method("Hide", &Self::Hide)
        .Method("UpgradeButtonClick", &Self::UpgradeButtonClick)
        .Method("SellButtonClick", &Self::SellButtonClick);
}

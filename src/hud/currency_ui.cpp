/*
 * Writes the level's currency amount into a text at start and again on each currency change.
 */
#include "hud/currency_ui.h"

#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void CurrencyUI::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level) {
        Platform::Log::Error("[UI] No level manager to get currency from", this);
        return;
    }
    m_Owner = level;
    m_Currency = level->currency();
    // The first value is written by hand, because the event only reports later changes.
    UpdateDisplay();
    m_Currency->currencyChanged.Subscribe(this, &CurrencyUI::UpdateDisplay);
}

void CurrencyUI::UpdateDisplay() {
    // The raw currency pointer came from the level, so it is followed only while m_Owner still
    // refers to that level.
    if (!m_Currency || !m_Owner) return;
    if (Platform::Text* text = display.Get()) text->text = std::to_string(m_Currency->currentCurrency);
}

void CurrencyUI::OnDestroy() {
    if (m_Currency && m_Owner) m_Currency->currencyChanged.Unsubscribe(this, &CurrencyUI::UpdateDisplay);
    m_Currency = nullptr;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::CurrencyUI) {
    type.Field("display", &Self::display).Field("currencySymbol", &Self::currencySymbol);
}

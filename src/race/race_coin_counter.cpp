/*
 * Counts the race's coins, redraws the display on each change and pays them out when the state
 * turns to GameOver. The state event is subscribed only while the component is enabled, so a
 * disabled counter doesn't bank by itself. Two running totals, taken and paid, keep a coin from
 * being paid twice.
 */
#include "race/race_coin_counter.h"

#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "race/pop_text.h"
#include "race/race_game_manager.h"

namespace Runway {

void RaceCoinCounter::OnCreate() {
    s_Instance = this;
}

void RaceCoinCounter::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void RaceCoinCounter::OnEnable() {
    GameManager::GameStateChanged.Subscribe(this, &RaceCoinCounter::OnGameStateChanged);
}

void RaceCoinCounter::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(this, &RaceCoinCounter::OnGameStateChanged);
}

void RaceCoinCounter::OnStart() {
    if (PopText* d = display.Get()) d->Show(m_Coins);
}

void RaceCoinCounter::AddCoins(int amount) {
    m_Coins += amount;
    if (PopText* d = display.Get()) d->Show(m_Coins);
}

void RaceCoinCounter::Bank() {
    // After 12 coins are banked, 3 more make the next call pay 3, and a repeated call pays
    // nothing.
    const int unbanked = m_Coins - m_Banked;
    if (unbanked <= 0) return;
    Rampart::GameManager* purse = Rampart::GameManager::instance();
    if (!purse) {
        // m_Banked is left alone here, so a later call can still pay the full amount.
        Platform::Log::Info("[RACE] No game manager to take the race's coins; they stay in the race", this);
        return;
    }
    purse->AddCurrency(unbanked);
    m_Banked = m_Coins;
}

void RaceCoinCounter::OnGameStateChanged(GameState now, GameState /*old*/) {
    if (now == GameState::GameOver) Bank();
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceCoinCounter) {
    type.Field("display", &Self::display).Method("AddCoins", &Self::AddCoins).Method("Bank", &Self::Bank);
}

/*
 * Polls the balance every frame and rewrites the text only when the number has changed.
 */
#include "quests/coins_display.h"

#include "persistence/game_manager.h"
#include "platform/ui/text.h"

namespace Rampart {

void CoinsDisplay::OnUpdate() {
    Platform::Text* text = coinsText.Get();
    GameManager* gm = GameManager::instance();
    if (!text || !gm) return;
    const int coins = gm->GetCurrency();
    if (coins == m_Shown) return;
    m_Shown = coins;
    std::string shown = format;
    // Replaces the first "{0}" only, three characters long: "x {0}" with 12 coins gives "x 12".
    if (auto at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, std::to_string(coins));
    text->text = std::move(shown);
}

}  // namespace Rampart

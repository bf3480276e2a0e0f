#include "quests/coins_display.h"

#include <algorithm>

#include "persistence/game_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"

namespace Rampart {

void CoinsDisplay::OnStart() {
    m_Text.reserve(32);
}

void CoinsDisplay::OnUpdate() {
    Platform::Text* text = coinsText.Get();
    GameManager* gm = GameManager::instance();
    if (!text || !gm) return;
    const int coins = gm->GetCurrency();
    if (coins != m_Shown) {
        if (m_Shown >= 0) m_PopLeft = popSeconds;
        m_Shown = coins;
        m_Text = format;
        if (auto at = m_Text.find("{0}"); at != std::string::npos)
            m_Text.replace(at, 3, std::to_string(coins));
        text->text = m_Text;
    }
    m_PopLeft = std::max(0.0f, m_PopLeft - Platform::Time::unscaledDeltaTime());
    const float t = popSeconds > 0.0f ? m_PopLeft / popSeconds : 0.0f;
    const float s = 1.0f + (popScale - 1.0f) * t * t;
    text->transform()->SetLocalScale(Platform::Vector3(s, s, 1.0f));
}

}  // namespace Rampart

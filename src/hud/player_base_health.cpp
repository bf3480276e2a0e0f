/*
 * Shows the total health of the level's home bases as text, written once at start and again
 * whenever the first base reports damage.
 */
#include "hud/player_base_health.h"

#include "actors/player_home_base.h"
#include "hud/number_format.h"
#include "level/level_manager.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void PlayerBaseHealth::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    if (level->numberOfHomeBases() > 0 && !level->homeBases.empty())
        if (PlayerHomeBase* first = level->homeBases[0].Get()) {
            first->configuration.damaged.Subscribe(this, &PlayerBaseHealth::OnBaseDamaged);
            // Remembered so that OnDestroy can unsubscribe from the same base without going
            // through the level manager again.
            m_Watched = first;
        }
    // The starting total is written even when there was no base to subscribe to.
    UpdateDisplay();
}

void PlayerBaseHealth::UpdateDisplay() {
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    if (Platform::Text* text = display.Get()) text->text = FormatGeneral(level->GetAllHomeBasesHealth());
}

void PlayerBaseHealth::OnBaseDamaged(HealthChangeInfo) {
    UpdateDisplay();
}

void PlayerBaseHealth::OnDestroy() {
    if (PlayerHomeBase* base = m_Watched.Get())
        base->configuration.damaged.Unsubscribe(this, &PlayerBaseHealth::OnBaseDamaged);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PlayerBaseHealth) {
    type.Field("display", &Self::display);
}

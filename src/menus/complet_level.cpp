/*
 * Looks up the active scene's level through the game manager, records the stars under its id and
 * adds the coins. Without a game manager the call does nothing.
 */
#include "menus/complet_level.h"

#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void Complet_Level::LevelComplete(int stars) {
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    if (const PlayerItem* level = manager->GetLevelForCurrentScene())
        manager->CompleteLevel(level->id, stars);
    else
        Platform::Log::Warning("[GAME] This scene is not in the level list; nothing is recorded", this);
    // Payment does not depend on the level being found: 3 stars add 30 coins either way.
    manager->AddCurrency(stars * k_CoinsPerStar);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Complet_Level) {
    type.Method("LevelComplete", &Self::LevelComplete);
}

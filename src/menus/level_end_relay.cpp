/*
 * Subscribes to the level manager's two end events at start and passes them on to the configured
 * ones. With no level manager at start it only warns, and nothing is relayed.
 */
#include "menus/level_end_relay.h"

#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void LevelEndRelay::OnStart() {
    LevelManager* level = LevelManager::instance();
    if (!level) {
        Platform::Log::Warning("[UI] No level manager to report the level's end", this);
        return;
    }
    level->levelCompleted.Subscribe(this, &LevelEndRelay::Completed);
    level->levelFailed.Subscribe(this, &LevelEndRelay::Failed);
}

void LevelEndRelay::OnDestroy() {
    // Looks the manager up again, as it may be gone by now; if so there is nothing to unsubscribe
    // from.
    if (LevelManager* level = LevelManager::instance()) {
        level->levelCompleted.Unsubscribe(this, &LevelEndRelay::Completed);
        level->levelFailed.Unsubscribe(this, &LevelEndRelay::Failed);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelEndRelay) {
    type.Field("onLevelCompleted", &Self::onLevelCompleted).Field("onLevelFailed", &Self::onLevelFailed);
}

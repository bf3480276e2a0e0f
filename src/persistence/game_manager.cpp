/*
 * Ties the level list to the saved game record. Completions and queries pass through the same list
 * check before they reach the record, so an id outside the list is neither stored nor reported as
 * completed. A completion changes the record in memory first and is then saved through the base
 * class.
 */
#include "persistence/game_manager.h"

#include <string>

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/application.h"

namespace Rampart {

// The screen setting comes first, so it holds even when the base class throws because saving fresh
// records failed.
void GameManager::OnCreate() {
    Platform::Application::SetScreenSleepTimeout(Platform::SleepTimeout::k_NeverSleep);
    GameManagerBase::OnCreate();
}

// Without a level list every id counts as unlisted: completions are refused and queries answer
// false or 0.
bool GameManager::IsListed(std::string_view levelId) const {
    const LevelList* list = levelList.Get();
    return list && list->ContainsKey(levelId);
}

void GameManager::CompleteLevel(std::string_view levelId, int starsEarned) {
    if (!IsListed(levelId)) {
        Platform::Log::Warning(
            "[GAME] Cannot complete level with id = " + std::string(levelId) + ". Not in level list", this);
        return;
    }
    m_DataStore.CompleteLevel(levelId, starsEarned);
    // Rewrites both save files at once, and a write error reaches the caller with the stars
    // already in memory.
    SaveData();
}

bool GameManager::IsLevelCompleted(std::string_view levelId) const {
    if (!IsListed(levelId)) {
        Platform::Log::Warning("[GAME] Cannot check if level with id = " + std::string(levelId) +
                                   " is completed. Not in level list",
                               this);
        return false;
    }
    return m_DataStore.IsLevelCompleted(levelId);
}

int GameManager::GetStarsForLevel(std::string_view levelId) const {
    if (!IsListed(levelId)) {
        Platform::Log::Warning("[GAME] Cannot check if level with id = " + std::string(levelId) +
                                   " is completed. Not in level list",
                               this);
        return 0;
    }
    return m_DataStore.GetNumberOfStarForLevel(levelId);
}

const PlayerItem* GameManager::GetLevelForCurrentScene() const {
    const LevelList* list = levelList.Get();
    if (!list) return nullptr;
    return list->GetLevelByScene(Platform::SceneManager::Current().activeScene().name);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::GameManager) {
    type.Field("gameMixer", &Self::gameMixer)
        .Field("masterVolumeParameter", &Self::masterVolumeParameter)
        .Field("sfxVolumeParameter", &Self::sfxVolumeParameter)
        .Field("musicVolumeParameter", &Self::musicVolumeParameter)
        .Field("levelList", &Self::levelList)
        .Field("playerList", &Self::playerList);
}

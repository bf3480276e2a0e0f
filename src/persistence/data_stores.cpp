/*
 * Implements the game's and the player's saved records and lists the fields that are written to
 * their files. Both keep their own completedLevels and leave the work on it to shared free
 * functions, so the two records treat levels alike. The PreSave and PostLoad methods only write a
 * log line and change no data.
 */
#include "persistence/game_data_store.h"
#include "persistence/player_data_store.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void GameDataStore::PreSave() {
    Platform::Log::Info("[GAME] Saving Game");
}

void GameDataStore::PostLoad() {
    Platform::Log::Info("[GAME] Loaded Game");
}

void GameDataStore::CompleteLevel(std::string_view levelId, int starsEarned) {
    // The namespace must be spelled out: inside the class the plain name finds this member, which
    // hides the free function.
    Rampart::CompleteLevel(completedLevels, levelId, starsEarned);
}

bool GameDataStore::IsLevelCompleted(std::string_view levelId) const {
    return Rampart::IsLevelCompleted(completedLevels, levelId);
}

int GameDataStore::GetNumberOfStarForLevel(std::string_view levelId) const {
    return Rampart::GetNumberOfStarForLevel(completedLevels, levelId);
}

// Logs the same text as the game record, so the log does not show which of the two was saved.
void PlayerDataStore::PreSave() {
    Platform::Log::Info("[GAME] Saving Game");
}

void PlayerDataStore::PostLoad() {
    Platform::Log::Info("[GAME] Loaded Game");
}

void PlayerDataStore::CompleteLevel(std::string_view levelId, int starsEarned) {
    Rampart::CompleteLevel(completedLevels, levelId, starsEarned);
}

bool PlayerDataStore::IsLevelCompleted(std::string_view levelId) const {
    return Rampart::IsLevelCompleted(completedLevels, levelId);
}

int PlayerDataStore::GetNumberOfStarForLevel(std::string_view levelId) const {
    return Rampart::GetNumberOfStarForLevel(completedLevels, levelId);
}

// Does the same as CompleteLevel: the result goes into completedLevels, where IsLevelCompleted and
// GetNumberOfStarForLevel look as well.
void PlayerDataStore::UpgradeAbility(std::string_view levelId, int starsEarned) {
    Rampart::CompleteLevel(completedLevels, levelId, starsEarned);
}

}  // namespace Rampart

// The save files' JSON members, in this order (base fields first).
PLATFORM_REFLECT(Rampart::GameDataStoreBase) {
    // A reordering here changes the order of the members in the file.
    type.Field("masterVolume", &Self::masterVolume)
        .Field("sfxVolume", &Self::sfxVolume)
        .Field("musicVolume", &Self::musicVolume)
        .Field("currency", &Self::currency)
        .Field("gems", &Self::gems)
        .Field("playerHealth", &Self::playerHealth);
}

PLATFORM_REFLECT(Rampart::GameDataStore) {
    // Base comes first, which puts the volumes, balances and health ahead of the levels.
    type.Base<Rampart::GameDataStoreBase>().Field("completedLevels", &Self::completedLevels);
}

PLATFORM_REFLECT(Rampart::PlayerDataStoreBase) {
    // Separate from the playerHealth of the game record; neither is copied to the other here.
    type.Field("playerHealth", &Self::playerHealth);
}

PLATFORM_REFLECT(Rampart::PlayerDataStore) {
    type.Base<Rampart::PlayerDataStoreBase>().Field("completedLevels", &Self::completedLevels);
}

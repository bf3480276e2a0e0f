#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "persistence/data_store.h"
#include "persistence/level_save_data.h"

namespace Rampart {

// What the generic game manager keeps in the player record.
class PlayerDataStoreBase : public IDataStore {
public:
    int32_t playerHealth = 0;
};

// The player record (file "psave"). Its level list has the shape of the game record's; nothing
// in the game fills it.
class PlayerDataStore : public PlayerDataStoreBase {
public:
    std::vector<LevelSaveData> completedLevels;

    void PreSave() override;
    void PostLoad() override;

    void CompleteLevel(std::string_view levelId, int starsEarned);
    bool IsLevelCompleted(std::string_view levelId) const;
    int GetNumberOfStarForLevel(std::string_view levelId) const;
    // The same update as CompleteLevel.
    void UpgradeAbility(std::string_view levelId, int starsEarned);
};

}  // namespace Rampart

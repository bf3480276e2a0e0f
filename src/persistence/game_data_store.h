#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "persistence/data_store.h"
#include "persistence/level_save_data.h"

namespace Rampart {

// What the generic game manager keeps in the game record: volumes, coins, gems.
class GameDataStoreBase : public IDataStore {
public:
    // Linear volumes, as last set with saving.
    float masterVolume = 1.0f;
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;
    // Coins; may become negative.
    int32_t currency = 0;
    int32_t gems = 0;
    // Kept as loaded: nothing reads or changes the game record's copy.
    int32_t playerHealth = 0;
};

// The game record (file "save"): adds the levels completed at least once, in order of first
// completion, with their best stars.
class GameDataStore : public GameDataStoreBase {
public:
    std::vector<LevelSaveData> completedLevels;

    void PreSave() override;
    void PostLoad() override;

    void CompleteLevel(std::string_view levelId, int starsEarned);
    bool IsLevelCompleted(std::string_view levelId) const;
    int GetNumberOfStarForLevel(std::string_view levelId) const;
};

}  // namespace Rampart

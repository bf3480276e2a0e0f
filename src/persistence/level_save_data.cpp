/*
 * Keeps a list of completed levels with one entry per id, found by a linear search, and registers
 * the entry's fields for saving.
 */
#include "persistence/level_save_data.h"

#include <algorithm>

#include "platform/scene/reflection.h"

namespace Rampart {

namespace {

// The result points into the vector, so it is valid only until the list changes.
const LevelSaveData* Find(const std::vector<LevelSaveData>& levels, std::string_view levelId) {
    auto it = std::find_if(levels.begin(), levels.end(),
                           [&](const LevelSaveData& level) { return level.id == levelId; });
    return it == levels.end() ? nullptr : &*it;
}

}  // namespace

void CompleteLevel(std::vector<LevelSaveData>& completedLevels, std::string_view levelId, int starsEarned) {
    auto it = std::find_if(completedLevels.begin(), completedLevels.end(),
                           [&](const LevelSaveData& level) { return level.id == levelId; });
    if (it != completedLevels.end()) {
        // With 2 stars stored, earning 3 raises them to 3, and a later 1 leaves them at 3.
        it->numberOfStars = std::max(it->numberOfStars, starsEarned);
        return;
    }
    // Appending keeps the order of first completion. An entry with 0 stars still counts as
    // completed.
    completedLevels.push_back({std::string(levelId), starsEarned});
}

bool IsLevelCompleted(const std::vector<LevelSaveData>& completedLevels, std::string_view levelId) {
    return Find(completedLevels, levelId) != nullptr;
}

int GetNumberOfStarForLevel(const std::vector<LevelSaveData>& completedLevels, std::string_view levelId) {
    const LevelSaveData* found = Find(completedLevels, levelId);
    return found ? found->numberOfStars : 0;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelSaveData) {
    // These names become the JSON members, and loading skips unknown ones, so a renamed field
    // would lose its saved values.
    type.Field("id", &Self::id).Field("numberOfStars", &Self::numberOfStars);
}

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rampart {

// One completed level and the best stars ever earned on it.
struct LevelSaveData {
    std::string id;
    int32_t numberOfStars = 0;
};

// The bookkeeping of a completedLevels list, shared by both records. Ids compare exactly.
// Records starsEarned (unclamped) for a new id, or raises the stored stars to it.
void CompleteLevel(std::vector<LevelSaveData>& completedLevels, std::string_view levelId, int starsEarned);
// Whether the id has an entry, whatever its stars.
bool IsLevelCompleted(const std::vector<LevelSaveData>& completedLevels, std::string_view levelId);
// The stars of the first entry with that id, or 0.
int GetNumberOfStarForLevel(const std::vector<LevelSaveData>& completedLevels, std::string_view levelId);

}  // namespace Rampart

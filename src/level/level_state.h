#pragma once

#include <cstdint>

namespace Rampart {

// The states of a tower level (LevelManager).
enum class LevelState : int32_t {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5,
};

// The same states for the ride levels (LevelManagerNew).
enum class MyLevelState : int32_t {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5,
};

const char* ToString(LevelState state);
const char* ToString(MyLevelState state);

}  // namespace Rampart

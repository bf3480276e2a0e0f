/*
 * Gives the states of both level enums their names, once as text through ToString and once for
 * reflection. Both ToString overloads share one switch over the underlying number, so the two
 * enums must keep the same numbering.
 */
#include "level/level_state.h"

#include "platform/scene/reflection.h"

namespace Rampart {

namespace {
template <class E>
const char* NameOf(E state) {
    // The cast lets one template serve both enums. A number outside 0 to 5 gives "?", so the
    // result is never null.
    switch (static_cast<int32_t>(state)) {
        case 0:
            return "Intro";
        case 1:
            return "Building";
        case 2:
            return "SpawningEnemies";
        case 3:
            return "AllEnemiesSpawned";
        case 4:
            return "Lose";
        case 5:
            return "Win";
        default:
            return "?";
    }
}
}  // namespace

const char* ToString(LevelState state) {
    return NameOf(state);
}

const char* ToString(MyLevelState state) {
    return NameOf(state);
}

}  // namespace Rampart

// These names repeat the strings in NameOf; a new state has to be added in both places.
PLATFORM_REFLECT(Rampart::LevelState) {
    type.Value("Intro", Self::Intro)
        .Value("Building", Self::Building)
        .Value("SpawningEnemies", Self::SpawningEnemies)
        .Value("AllEnemiesSpawned", Self::AllEnemiesSpawned)
        .Value("Lose", Self::Lose)
        .Value("Win", Self::Win);
}

PLATFORM_REFLECT(Rampart::MyLevelState) {
    type.Value("Intro", Self::Intro)
        .Value("Building", Self::Building)
        .Value("SpawningEnemies", Self::SpawningEnemies)
        .Value("AllEnemiesSpawned", Self::AllEnemiesSpawned)
        .Value("Lose", Self::Lose)
        .Value("Win", Self::Win);
}

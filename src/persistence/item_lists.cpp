/*
 * Registers the level and player lists and their entries with reflection, which reaches the fields
 * by the quoted names.
 */
#include "persistence/level_list.h"
#include "persistence/player_item.h"
#include "persistence/player_list.h"
#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Rampart::PlayerItem) {
    type.Field("id", &Self::id)
        .Field("name", &Self::name)
        .Field("description", &Self::description)
        .Field("sceneName", &Self::sceneName);
}

PLATFORM_REFLECT(Rampart::LevelItem) {
    type.Field("id", &Self::id)
        .Field("name", &Self::name)
        .Field("description", &Self::description)
        .Field("sceneName", &Self::sceneName);
}

PLATFORM_REFLECT(Rampart::LevelList) {
    // Only the entries are registered; the index by id is no field of its own here.
    type.Field("levels", &Self::levels);
}

PLATFORM_REFLECT(Rampart::PlayerList) {
    type.Field("players", &Self::players);
}

#pragma once

#include <string_view>

#include "persistence/game_data_store.h"
#include "persistence/game_manager_base.h"
#include "persistence/level_list.h"
#include "persistence/player_data_store.h"
#include "persistence/player_item.h"
#include "persistence/player_list.h"

namespace Rampart {

class GameManager;

// The one game manager, kept across scene loads (reach it as GameManager::instance()). It keeps
// the screen awake, loads the saved progress when created, and records completed levels with their
// best stars against the level list.
class GameManager : public GameManagerBase<GameManager, GameDataStore, PlayerDataStore> {
public:
    // The game's levels in play order, and the entries of the player select screen; configured
    // per instance.
    Platform::Ref<LevelList> levelList;
    Platform::Ref<PlayerList> playerList;

    void OnCreate() override;

    // Records the stars for a listed level (the best result is kept) and saves; an id that is not
    // in the level list is refused with a warning.
    void CompleteLevel(std::string_view levelId, int starsEarned);
    bool IsLevelCompleted(std::string_view levelId) const;
    int GetStarsForLevel(std::string_view levelId) const;
    // The level entry whose scene is the active scene, or null.
    const PlayerItem* GetLevelForCurrentScene() const;

private:
    bool IsListed(std::string_view levelId) const;
};

}  // namespace Rampart

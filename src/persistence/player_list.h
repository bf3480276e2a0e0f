#pragma once

#include <vector>

#include "persistence/player_item.h"
#include "persistence/read_only_item_list.h"

namespace Rampart {

// The entries of the player select screen, with an index by id (see ReadOnlyItemList).
class PlayerList : public ReadOnlyItemList {
public:
    std::vector<PlayerItem> players;

protected:
    const std::vector<PlayerItem>& Entries() const override { return players; }
};

}  // namespace Rampart

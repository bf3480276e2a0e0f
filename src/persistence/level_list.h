#pragma once

#include <vector>

#include "persistence/player_item.h"
#include "persistence/read_only_item_list.h"

namespace Rampart {

// The game's levels in play order, with an index by id (see ReadOnlyItemList).
class LevelList : public ReadOnlyItemList {
public:
    std::vector<PlayerItem> levels;

protected:
    const std::vector<PlayerItem>& Entries() const override { return levels; }
};

}  // namespace Rampart

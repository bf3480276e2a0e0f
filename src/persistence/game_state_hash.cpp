// The saved records take part in the state hash of a run (see platform/scene/state_hash.h).

#include "persistence/game_manager.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/state_hash.h"

namespace Rampart {
namespace {

std::string SavedRecords() {
    const GameManager* gm = GameManager::instance();
    if (!gm) return {};
    return Platform::ToJson(gm->dataStore()) + Platform::ToJson(gm->playerDataStore());
}

[[maybe_unused]] const bool k_Registered = (Platform::RegisterStateContributor(&SavedRecords), true);

}  // namespace
}  // namespace Rampart

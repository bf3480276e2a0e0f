/*
 * Listens for both coin messages from start to destruction, with one handler that tells them apart
 * by their message word.
 */
#include "quests/coins_recieve.h"

#include <string>

#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/message_system.h"

namespace Rampart {

void CoinsRecieve::ListenForMessages() {
    Platform::MessageSystem::AddListener(this, "Get", "Coin", &CoinsRecieve::OnMessage);
    Platform::MessageSystem::AddListener(this, "Drop", "Coin", &CoinsRecieve::OnMessage);
}

void CoinsRecieve::OnDestroy() {
    // Destruction can also happen when no world is current; the listeners are then left alone.
    if (Platform::World::CurrentOrNull()) Platform::MessageSystem::RemoveAllListeners(this);
}

void CoinsRecieve::OnMessage(const Platform::MessageArgs& args) {
    int amount = args.firstIntValue().value_or(1);
    if (args.message == "Drop") amount = -amount;
    // Without a game manager no balance changes, but the amount is still logged below.
    if (args.message == "Get")
        if (GameManager* gm = GameManager::instance()) gm->CollectCurrency(amount);  // saved after the frame
    Platform::Log::Info(std::to_string(amount) + " Coins Recieved", this);
}

}  // namespace Rampart

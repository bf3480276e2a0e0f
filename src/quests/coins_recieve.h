#pragma once

#include "platform/scene/component.h"

namespace Platform {
struct MessageArgs;
}

namespace Rampart {

// Turns the quest package's coin messages into the game manager's coins: "Get" "Coin" adds the
// message's whole-number value (1 without one), saved after the frame (CollectCurrency); "Drop"
// "Coin" is logged as a negative amount and leaves the coins alone.
class CoinsRecieve : public Platform::Component {
public:
    void ListenForMessages();
    void OnMessage(const Platform::MessageArgs& args);

    void OnStart() override { ListenForMessages(); }
    void OnDestroy() override;
};

}  // namespace Rampart

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kit/game_command_type.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Fieldkit {

class GameCommandHandler;

// Delivers game commands to the handlers registered on it for each command type, in registration
// order. A handler registered twice answers twice.
class GameCommandReceiver : public Platform::Component {
public:
    void Register(GameCommandType type, GameCommandHandler* handler);
    // Calls every handler registered for `e`; a type nobody registered for does nothing. A handler
    // must not register or remove handlers of the same type meanwhile: the delivery fails then.
    void Receive(GameCommandType e);
    // Removes the first registration of that handler for the type; a type without a list raises
    // KeyNotFoundError and changes nothing.
    void Remove(GameCommandType type, GameCommandHandler* handler);

    // How many registrations the type has.
    int HandlerCount(GameCommandType type) const;

private:
    struct List {
        std::vector<Platform::Ref<GameCommandHandler>> handlers;
        uint64_t version = 0;
    };
    std::map<GameCommandType, List> m_Handlers;
};

}  // namespace Fieldkit

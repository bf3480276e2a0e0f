/*
 * Keeps one list of handler references per command type and walks it when a command arrives.
 * Register and Remove raise the list's version, and Receive compares that version after each slot
 * to notice a handler that changed the list under it.
 */
#include "kit/game_command_receiver.h"

#include <string>

#include "kit/game_command_handler.h"
#include "platform/scene/errors.h"

namespace Fieldkit {

void GameCommandReceiver::Register(GameCommandType type, GameCommandHandler* handler) {
    // Indexing creates the list on the first registration. Nothing erases a list afterwards, so
    // removing from a type whose handlers are all gone returns quietly, while a type never
    // registered throws.
    List& list = m_Handlers[type];
    list.handlers.emplace_back(handler);
    ++list.version;
}

void GameCommandReceiver::Receive(GameCommandType e) {
    const auto found = m_Handlers.find(e);
    if (found == m_Handlers.end()) return;
    List& list = found->second;
    const uint64_t version = list.version;
    for (std::size_t i = 0; i < list.handlers.size(); ++i) {
        // A destroyed handler cannot answer.
        if (GameCommandHandler* handler = list.handlers[i].Get()) handler->OnInteraction();
        // Checked before the next slot is read, because an insert or erase shifts or reallocates
        // the vector. If the version was 2 and a handler registers another, it becomes 3 and the
        // delivery throws; handlers already called stay called.
        if (list.version != version)
            throw Platform::InvalidOperationError(std::string("The handlers of ") + ToString(e) +
                                                  " changed while the command was being delivered");
    }
}

void GameCommandReceiver::Remove(GameCommandType type, GameCommandHandler* handler) {
    const auto found = m_Handlers.find(type);
    if (found == m_Handlers.end())
        throw Platform::KeyNotFoundError(std::string("GameCommandReceiver has no handlers of type ") +
                                         ToString(type));
    List& list = found->second;
    for (auto it = list.handlers.begin(); it != list.handlers.end(); ++it) {
        if (it->Get() == handler) {
            list.handlers.erase(it);
            ++list.version;
            return;
        }
    }
}

int GameCommandReceiver::HandlerCount(GameCommandType type) const {
    const auto found = m_Handlers.find(type);
    return found == m_Handlers.end() ? 0 : static_cast<int>(found->second.handlers.size());
}

}  // namespace Fieldkit

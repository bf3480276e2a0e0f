/*
 * Sends one configured message, with an integer when asked, and logs an error instead when the
 * message name is empty.
 */
#include "platform/services/quest_message_sender.h"

#include "platform/scene/log.h"
#include "platform/services/message_system.h"

namespace Platform {

void QuestMessageSender::Send() {
    if (sendValue)
        SendValue(value);
    else if (message.empty())
        Log::Error("[QUESTS] " + name() + " has no message to send.", this);
    else
        MessageSystem::Send(this, message, parameter);
}

void QuestMessageSender::SendValue(int amount) {
    if (message.empty()) {
        Log::Error("[QUESTS] " + name() + " has no message to send.", this);
        return;
    }
    // The braces build a list of one value, so the amount arrives first.
    MessageSystem::Send(this, message, parameter, {MessageValue(amount)});
}

}  // namespace Platform

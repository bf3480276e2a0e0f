#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Platform {

// Sends a configured quest message when its Send method is called (from a configured reaction,
// a button or an animation event), with this component as the sender.
class QuestMessageSender : public Component {
public:
    std::string message;
    std::string parameter;
    // Sent as the first value when set.
    bool sendValue = false;
    int value = 0;

    void Send();
    // The same message with this integer as its first value.
    void SendValue(int amount);
};

}  // namespace Platform

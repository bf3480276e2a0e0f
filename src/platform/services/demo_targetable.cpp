#include "platform/services/demo_targetable.h"

#include "platform/services/message_system.h"

namespace Platform {

void DemoTargetable::Target() {
    ++m_targetCount;
    onTarget.Invoke();
}

void DemoTargetable::Untarget() {
    if (m_targetCount > 0) --m_targetCount;
    onUntarget.Invoke();
}

void DemoTargetable::Attack() {
    ++m_attacks;
    onAttack.Invoke();
}

void DemoTargetable::Interact() {
    ++m_interactions;
    onInteract.Invoke();
}

void DemoTargetable::OnEnable() {
    // One listener per message and parameter: the handler runs every reaction that matches.
    for (std::size_t i = 0; i < messageReactions.size(); ++i) {
        const MessageReaction& r = messageReactions[i];
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = messageReactions[j].message == r.message && messageReactions[j].parameter == r.parameter;
        if (!seen)
            MessageSystem::AddListener(this, r.message, r.parameter, &DemoTargetable::OnTargetedMessage);
    }
}

void DemoTargetable::OnDisable() {
    MessageSystem::RemoveAllListeners(this);
}

void DemoTargetable::OnTargetedMessage(const MessageArgs& args) {
    // Listeners also hear messages to everyone; a targetable answers only those sent to it.
    if (!args.target) return;
    for (std::size_t i = 0; i < messageReactions.size(); ++i) {
        MessageReaction& r = messageReactions[i];
        if (r.message == args.message && r.parameter == args.parameter) r.reaction.Invoke();
    }
}

}  // namespace Platform

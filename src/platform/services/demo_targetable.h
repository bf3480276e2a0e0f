#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"

namespace Platform {

struct MessageArgs;

// A reaction of a targetable to a message targeted at it.
struct MessageReaction {
    std::string message;
    std::string parameter;
    ConfiguredEvent<> reaction;
};

// A quest target: characters target it (highlight), untarget it, attack it and interact with it;
// each operation raises the reactions configured for it. Messages sent to it through the message
// system raise the matching messageReactions. Targeting is counted, so an object targeted by two
// zones stays targeted until both let go.
class DemoTargetable : public Component {
public:
    ConfiguredEvent<> onTarget;
    ConfiguredEvent<> onUntarget;
    ConfiguredEvent<> onAttack;
    ConfiguredEvent<> onInteract;
    std::vector<MessageReaction> messageReactions;

    void Target();
    void Untarget();
    void Attack();
    void Interact();

    bool isTargeted() const { return m_targetCount > 0; }
    int attackCount() const { return m_attacks; }
    int interactCount() const { return m_interactions; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTargetedMessage(const MessageArgs& args);

    int m_targetCount = 0;
    int m_attacks = 0;
    int m_interactions = 0;
};

}  // namespace Platform

#pragma once

#include "platform/scene/component.h"

namespace Rampart {

// Lets the ridden player use the open world's action triggers by riding into them: coins, sacks
// and landmarks do their action for the player's object (quest givers are talked to instead).
class TriggerUser : public Platform::Component {
public:
    void OnTriggerEnter(Platform::Collider& other) override;
};

// Starts the attack zone's blow whenever the player's controller starts a strike.
class StrikeRelay : public Platform::Component {
public:
    void OnUpdate() override;

private:
    bool m_WasAttacking = false;
};

}  // namespace Rampart

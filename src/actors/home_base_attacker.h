#pragma once

#include <memory>

#include "core/timer.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

class Agent;
class DamageableBehaviour;
class Node;

// Lets a unit that reached its final node charge for a moment and then strike the home base on
// that node; the unit then leaves play without dying.
class HomeBaseAttacker : public Platform::Component {
public:
    float homeBaseAttackChargeTime = 0.5f;

    Agent* agent() const;
    bool isCharging() const { return m_IsChargingHomeBaseAttack; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // The charge timer's callback.
    void AttackHomeBase();
    void OnDestinationReached(Node* homeBase);
    void OnDied(DamageableBehaviour* unit);

private:
    // The update only ticks the charge: it sleeps while there is none.
    void SetCharging(bool charging);

    std::unique_ptr<Timer> m_HomeBaseAttackTimer;
    bool m_IsChargingHomeBaseAttack = false;
    Platform::Ref<DamageableBehaviour> m_FinalDestinationDamageableBehaviour;
    Platform::Ref<Agent> m_Agent;
};

}  // namespace Rampart

/*
 * Turns a unit's arrival at its final node into a delayed strike on the base there. The agent's
 * arrival event starts the charge, the update ticks the timer, and the timer's callback deals the
 * damage and removes the unit. The unit's death during the charge cancels it.
 */
#include "actors/home_base_attacker.h"

#include "actors/agent.h"
#include "actors/damager.h"
#include "actors/node.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

Agent* HomeBaseAttacker::agent() const {
    return m_Agent.Get();
}

void HomeBaseAttacker::OnCreate() {
    // Made once per unit (units are pooled): the charge starts at each arrival without allocating.
    m_HomeBaseAttackTimer = std::make_unique<Timer>(homeBaseAttackChargeTime, [this] { AttackHomeBase(); });
    m_Agent = Get<Agent>();
    if (Agent* a = m_Agent.Get()) {
        a->destinationReached.Subscribe(this, &HomeBaseAttacker::OnDestinationReached);
        a->died.Subscribe(this, &HomeBaseAttacker::OnDied);
    }
    SetCharging(false);
}

// Changes the flag and the update hook together, so the timer is ticked just while a charge runs.
void HomeBaseAttacker::SetCharging(bool charging) {
    m_IsChargingHomeBaseAttack = charging;
    SetHookAwake(Hook::Update, charging);
}

void HomeBaseAttacker::OnDestroy() {
    if (Agent* a = m_Agent.Get()) {
        a->destinationReached.Unsubscribe(this, &HomeBaseAttacker::OnDestinationReached);
        a->died.Unsubscribe(this, &HomeBaseAttacker::OnDied);
    }
}

void HomeBaseAttacker::OnUpdate() {
    if (!m_IsChargingHomeBaseAttack) {
        SetHookAwake(Hook::Update, false);
        return;
    }
    if (m_HomeBaseAttackTimer) m_HomeBaseAttackTimer->Tick(Platform::Time::deltaTime());
}

void HomeBaseAttacker::OnDestinationReached(Node* homeBase) {
    m_FinalDestinationDamageableBehaviour = homeBase ? homeBase->Get<DamageableBehaviour>() : nullptr;
    if (!m_FinalDestinationDamageableBehaviour)
        Platform::Log::Error("[LEVEL] The final node " + (homeBase ? homeBase->name() : std::string()) +
                                 " has no home base: the unit leaves without striking",
                             this);
    // One timer serves each arrival, so it takes the current charge time and starts over before
    // ticking resumes.
    m_HomeBaseAttackTimer->SetTime(homeBaseAttackChargeTime);
    m_HomeBaseAttackTimer->Reset();
    SetCharging(true);
}

void HomeBaseAttacker::AttackHomeBase() {
    // Ends the charge first, so the flag and the update are already off when the unit is removed.
    SetCharging(false);
    Agent* a = m_Agent.Get();
    if (!a) return;
    DamageableBehaviour* homeBase = m_FinalDestinationDamageableBehaviour.Get();
    // Without a damager or a base there is no damage, but the unit is still removed below.
    if (const Damager* damager = Get<Damager>(); damager && homeBase)
        homeBase->TakeDamage(damager->damage, transform()->position(), a->configuration.alignmentProvider());
    a->Remove();
}

void HomeBaseAttacker::OnDied(DamageableBehaviour*) {
    // A unit killed while charging must not strike afterwards.
    SetCharging(false);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HomeBaseAttacker) {
    type.Field("homeBaseAttackChargeTime", &Self::homeBaseAttackChargeTime);
}

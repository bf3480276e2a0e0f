/*
 * Tracks the attacking units inside the base's trigger volume and plays effects for them. Entering
 * adds a unit to the list and starts the charge effect; leaving or being removed takes it out, and
 * the effect stops once the list is empty. Damage to the base plays a separate effect and sound.
 */
#include "actors/player_home_base.h"

#include <algorithm>

#include "actors/agent.h"
#include "actors/home_base_attacker.h"
#include "actors/random_audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

namespace {
// Objects without a HomeBaseAttacker yield null, and both trigger handlers ignore them.
Agent* AttackerOn(Platform::Collider& collider) {
    const HomeBaseAttacker* attacker = collider.sceneObject()->Get<HomeBaseAttacker>();
    return attacker ? attacker->agent() : nullptr;
}
}  // namespace

void PlayerHomeBase::OnStart() {
    m_CurrentAgentsInside.reserve(256);  // a crowd charging at once
    configuration.damaged.Subscribe(this, &PlayerHomeBase::OnDamaged);
}

void PlayerHomeBase::OnDestroy() {
    configuration.damaged.Unsubscribe(this, &PlayerHomeBase::OnDamaged);
}

void PlayerHomeBase::OnDamaged(HealthChangeInfo) {
    if (Platform::ParticleSystem* pfx = attackPfx.Get()) pfx->Play();
    if (RandomAudioSource* sound = attackSound.Get()) sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerEnter(Platform::Collider& other) {
    Agent* agent = AttackerOn(other);
    if (!agent) return;
    m_CurrentAgentsInside.emplace_back(agent);
    // A unit can be removed while still inside, so its removal must also clear it from the list.
    agent->removed.Subscribe(this, &PlayerHomeBase::OnAgentRemoved);
    if (Platform::ParticleSystem* pfx = chargePfx.Get()) pfx->Play();
    if (RandomAudioSource* sound = chargeSound.Get()) sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerExit(Platform::Collider& other) {
    Agent* agent = AttackerOn(other);
    if (!agent) return;
    // Units jostled in and out while they charge would otherwise pile up subscriptions until
    // they are removed; once outside, their removal has nothing left to take from the list.
    agent->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
    RemoveTarget(agent);
}

void PlayerHomeBase::RemoveTarget(Agent* agent) {
    if (!agent) return;
    auto it = std::find_if(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(),
                           [agent](const Platform::Ref<Agent>& a) { return a.Get() == agent; });
    // A unit that is not on the list is tolerated; the effect is still stopped below if nobody is
    // left.
    if (it != m_CurrentAgentsInside.end()) m_CurrentAgentsInside.erase(it);
    if (m_CurrentAgentsInside.empty())
        if (Platform::ParticleSystem* pfx = chargePfx.Get()) pfx->Stop();
}

void PlayerHomeBase::OnAgentRemoved(DamageableBehaviour* target) {
    // Units are pooled, so the subscription is dropped here rather than carried into the unit's
    // next use.
    if (target) target->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
    // The event passes the base type; anything but an Agent becomes null, which RemoveTarget
    // ignores.
    RemoveTarget(dynamic_cast<Agent*>(target));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PlayerHomeBase) {
    type.Base<Rampart::DamageableBehaviour>()
        .Field("chargePfx", &Self::chargePfx)
        .Field("chargeSound", &Self::chargeSound)
        .Field("attackPfx", &Self::attackPfx)
        .Field("attackSound", &Self::attackSound);
}

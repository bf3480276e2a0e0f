#include "towers/slow_affector.h"

#include <vector>

#include "actors/agent.h"
#include "actors/agent_slower.h"
#include "platform/scene/reflection.h"

namespace Rampart {

namespace {

// The unit's slower that still holds slows. One that lifted its last slow has destroyed itself
// and stays on the object until the frame ends: a new slow given to it would be lost with it.
AgentSlower* WorkingSlower(const Platform::SceneObject* unit) {
    static std::vector<AgentSlower*> s_Slowers;  // reused, so that no lookup allocates once warm
    s_Slowers.clear();
    unit->GetAll(s_Slowers);
    for (AgentSlower* slower : s_Slowers)
        if (!slower->currentEffects().empty()) return slower;
    return nullptr;
}

}  // namespace

void SlowAffector::OnCreate() {
    if (Targetter* t = towerTargetter.Get()) {
        t->targetEntersRange.Subscribe(this, &SlowAffector::OnTargetEntersRange);
        t->targetExitsRange.Subscribe(this, &SlowAffector::OnTargetExitsRange);
        m_Subscribed = t;
    }
}

void SlowAffector::OnDestroy() {
    if (Targetter* t = m_Subscribed.Get()) {
        t->targetEntersRange.Unsubscribe(this, &SlowAffector::OnTargetEntersRange);
        t->targetExitsRange.Unsubscribe(this, &SlowAffector::OnTargetExitsRange);
        // Units in range of a tower that goes never leave that range: lift their slows here.
        for (const auto& target : t->GetAllTargets())
            if (Targetable* unit = target.Get()) OnTargetExitsRange(unit);
    }
}

void SlowAffector::OnTargetEntersRange(Targetable* other) {
    auto* agent = dynamic_cast<Agent*>(other);
    if (!agent) return;
    AgentSlower* slower = WorkingSlower(agent->sceneObject());
    if (!slower) slower = agent->sceneObject()->Add<AgentSlower>();
    slower->Initialize(slowFactor, slowFxPrefab.Get(), agent->appliedEffectOffset, agent->appliedEffectScale);
    if (Platform::ParticleSystem* particles = enterParticleSystem.Get()) particles->Play();
    if (Platform::AudioSource* source = audioSource.Get()) source->Play();
}

void SlowAffector::OnTargetExitsRange(Targetable* other) {
    if (!other) return;
    if (AgentSlower* slower = WorkingSlower(other->sceneObject())) slower->RemoveSlow(slowFactor);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SlowAffector) {
    type.Base<Rampart::PassiveAffector>()
        .Field("slowFactor", &Self::slowFactor)
        .Field("slowFactorFormat", &Self::slowFactorFormat)
        .Field("enterParticleSystem", &Self::enterParticleSystem)
        .Field("slowFxPrefab", &Self::slowFxPrefab)
        .Field("audioSource", &Self::audioSource);
}

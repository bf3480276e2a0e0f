#include "towers/slow_affector.h"

#include "actors/agent.h"
#include "actors/agent_slower.h"
#include "platform/scene/reflection.h"

namespace Rampart {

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
    }
}

void SlowAffector::OnTargetEntersRange(Targetable* other) {
    auto* agent = dynamic_cast<Agent*>(other);
    if (!agent) return;
    auto* slower = agent->sceneObject()->Get<AgentSlower>();
    if (!slower) slower = agent->sceneObject()->Add<AgentSlower>();
    slower->Initialize(slowFactor, slowFxPrefab.Get(), agent->appliedEffectOffset, agent->appliedEffectScale);
    if (Platform::ParticleSystem* particles = enterParticleSystem.Get()) particles->Play();
    if (Platform::AudioSource* source = audioSource.Get()) source->Play();
}

void SlowAffector::OnTargetExitsRange(Targetable* other) {
    if (!other) return;
    if (auto* slower = other->sceneObject()->Get<AgentSlower>()) slower->RemoveSlow(slowFactor);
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

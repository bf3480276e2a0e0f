#pragma once

#include <vector>

#include "actors/damageable_behaviour.h"
#include "platform/render/particle_system.h"
#include "platform/scene/object.h"

namespace Rampart {

class Agent;
class RandomAudioSource;

// A base the player defends. It sits on a final node (whose trigger volume it shares), shows and
// sounds units charging inside it and being struck; the level is lost when the last one dies.
class PlayerHomeBase : public DamageableBehaviour {
public:
    Platform::Ref<Platform::ParticleSystem> chargePfx;
    Platform::Ref<RandomAudioSource> chargeSound;
    Platform::Ref<Platform::ParticleSystem> attackPfx;
    Platform::Ref<RandomAudioSource> attackSound;

    void OnStart() override;
    void OnDestroy() override;
    virtual void OnDamaged(HealthChangeInfo info);

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
    void RemoveTarget(Agent* agent);
    void OnAgentRemoved(DamageableBehaviour* target);

    const std::vector<Platform::Ref<Agent>>& currentAgentsInside() const { return m_CurrentAgentsInside; }

private:
    std::vector<Platform::Ref<Agent>> m_CurrentAgentsInside;
};

}  // namespace Rampart

/*
 * Declares a component that swaps a configured particle prefab for a pooled instance when a death
 * is reported.
 */
#pragma once

#include "actors/damageable_behaviour.h"
#include "platform/render/particle_system.h"
#include "platform/scene/object.h"

namespace Rampart {

// Plays a pooled particle effect where the watched object dies.
class DeathEffect : public Platform::Component {
public:
    // Read once, at creation; later changes of target go through AssignDamageable.
    Platform::Ref<DamageableBehaviour> damageableBehaviour;
    Platform::Ref<Platform::ParticleSystem> deathParticleSystemPrefab;
    Platform::Vector3 deathEffectOffset{0.0f};

    void AssignDamageable(DamageableBehaviour* behaviour);

    void OnCreate() override;
    void OnDestroy() override;

protected:
    void OnDied(HealthChangeInfo info);

private:
    // The object subscribed to now, kept for unsubscribing.
    Platform::Ref<DamageableBehaviour> m_Damageable;
};

}  // namespace Rampart

/*
 * Plays a pooled particle effect when the watched health record dies. AssignDamageable moves the
 * single subscription from one object to another; creation uses it for the configured target and
 * destruction to let go.
 */
#include "actors/death_effect.h"

#include "core/poolable.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

namespace Rampart {

void DeathEffect::AssignDamageable(DamageableBehaviour* behaviour) {
    // The old subscription goes first, so assigning the same object twice still leaves just one.
    // Null only detaches.
    if (DamageableBehaviour* previous = m_Damageable.Get())
        previous->configuration.died.Unsubscribe(this, &DeathEffect::OnDied);
    m_Damageable = behaviour;
    if (behaviour) behaviour->configuration.died.Subscribe(this, &DeathEffect::OnDied);
}

void DeathEffect::OnCreate() {
    if (DamageableBehaviour* behaviour = damageableBehaviour.Get()) AssignDamageable(behaviour);
}

void DeathEffect::OnDestroy() {
    AssignDamageable(nullptr);
}

void DeathEffect::OnDied(HealthChangeInfo) {
    Platform::ParticleSystem* prefab = deathParticleSystemPrefab.Get();
    if (!prefab) return;
    auto* effect = Poolable::TryGetPoolable<Platform::ParticleSystem>(prefab->sceneObject());
    if (!effect) return;
    // The effect appears at this component's position plus the offset, not at the watched
    // object's.
    effect->transform()->SetPosition(transform()->position() + deathEffectOffset);
    effect->Play();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::DeathEffect) {
    type.Field("damageableBehaviour", &Self::damageableBehaviour)
        .Field("deathParticleSystemPrefab", &Self::deathParticleSystemPrefab)
        .Field("deathEffectOffset", &Self::deathEffectOffset);
}

/*
 * Holds the damage value and alignment that others read, passes on the news of a hit through
 * hasDamaged, and may play a pooled particle effect on collision.
 */
#include "actors/damager.h"

#include "core/poolable.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

namespace Rampart {

void Damager::SetDamage(float damageAmount) {
    // A NaN fails this comparison too, so the previous damage stays.
    if (damageAmount >= 0.0f) damage = damageAmount;
}

void Damager::HasDamaged(const Platform::Vector3& point, const IAlignmentProvider*) {
    hasDamaged.Raise(point);
}

void Damager::OnCreate() {
    alignment.Resolve(this);  // reports a reference that is no alignment
}

void Damager::OnCollisionEnter(const Platform::Collision&) {
    Platform::ParticleSystem* prefab = collisionParticles.Get();
    if (!prefab) return;
    // A draw above the chance plays nothing: with a chance of 0.25, a draw of 0.7 ends here and
    // one of 0.2 goes on.
    if (Platform::Random::value() > chanceToSpawnCollisionPrefab) return;
    auto* effect = Poolable::TryGetPoolable<Platform::ParticleSystem>(prefab->sceneObject());
    if (!effect) return;
    effect->transform()->SetPosition(transform()->position());
    effect->Play();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Damager) {
    type.Field("damage", &Self::damage)
        .Field("chanceToSpawnCollisionPrefab", &Self::chanceToSpawnCollisionPrefab)
        .Field("collisionParticles", &Self::collisionParticles)
        .Field("alignment", &Self::alignment)
        .Method("SetDamage", &Self::SetDamage);
}

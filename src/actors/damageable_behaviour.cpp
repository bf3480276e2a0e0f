/*
 * Connects a health record to its scene object. A lethal hit makes the record raise its own
 * `died`, which OnConfigurationDied turns into this object's `died` and then its removal.
 */
#include "actors/damageable_behaviour.h"

#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

namespace Rampart {

Platform::Vector3 DamageableBehaviour::position() const {
    return transform()->position();
}

void DamageableBehaviour::TakeDamage(float damageValue, const Platform::Vector3& damagePoint,
                                     const IAlignmentProvider* alignment) {
    HealthChangeInfo info;
    configuration.TakeDamage(damageValue, alignment, info);
    hit.Raise(HitInfo(info, damagePoint));
}

void DamageableBehaviour::OnCreate() {
    // Towers in range and home bases subscribe to a unit's removal while it plays.
    removed.Reserve(8);
    configuration.alignment.Resolve(this);  // reports a reference that is no alignment
    configuration.Init();
    configuration.died.Subscribe(this, &DamageableBehaviour::OnConfigurationDied);
}

void DamageableBehaviour::Kill() {
    HealthChangeInfo info;
    configuration.TakeDamage(configuration.currentHealth(), nullptr, info);
}

void DamageableBehaviour::Remove() {
    // SetHealth does not raise `died`, so removing a living object reports no death, and removal
    // after a death does not start another one.
    configuration.SetHealth(0.0f);
    OnRemoved();
}

void DamageableBehaviour::OnDeath() {
    died.Raise(this);
}

void DamageableBehaviour::OnRemoved() {
    removed.Raise(this);
}

void DamageableBehaviour::OnConfigurationDied(HealthChangeInfo) {
    // Death is announced before removal, so listeners of `died` hear it before those of `removed`.
    OnDeath();
    Remove();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::DamageableBehaviour) {
    type.Field("configuration", &Self::configuration)
        .Method("Kill", &Self::Kill)
        .Method("Remove", &Self::Remove);
}

/*
 * Deals a damager's damage to the zone's victim, looked up on first use and then kept, and
 * afterwards reports back to the damager.
 */
#include "actors/damage_zone.h"

#include "actors/damager.h"
#include "platform/scene/reflection.h"

namespace Rampart {

DamageableBehaviour* DamageZone::LazyLoad() {
    if (!damageableBehaviour) damageableBehaviour = Get<DamageableBehaviour>();
    return damageableBehaviour.Get();
}

void DamageZone::Apply(Damager& damager, const Platform::Vector3& hitPoint) {
    DamageableBehaviour* victim = LazyLoad();
    if (!victim) return;
    // Damage 10 with scale 0.5 arrives as 5. The damager is told whatever the record decided.
    victim->TakeDamage(damager.damage * damageScale, hitPoint, damager.alignmentProvider());
    damager.HasDamaged(hitPoint, victim->configuration.alignmentProvider());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::DamageZone) {
    type.Abstract()
        .Field("damageableBehaviour", &Self::damageableBehaviour)
        .Field("damageScale", &Self::damageScale);
}

/*
 * Relays the events of a watched damageable object to configured events, one handler for each.
 * Five come from the health record and the hit from the behaviour itself. The target is settled at
 * creation, subscribed to on enabling and released on disabling, so nothing is relayed while the
 * listener is disabled.
 */
#include "actors/damageable_listener.h"

#include "platform/scene/reflection.h"

namespace Rampart {

void DamageableListener::OnCreate() {
    // A configured target wins; the lookup on this object is only the fallback.
    if (!damageableBehaviour) damageableBehaviour = Get<DamageableBehaviour>();
}

void DamageableListener::OnEnable() {
    DamageableBehaviour* target = damageableBehaviour.Get();
    if (!target) return;
    Damageable& record = target->configuration;
    // Each subscription here needs its counterpart in OnDisable; one left out there would remain
    // after disabling and be doubled by the next enabling.
    record.died.Subscribe(this, &DamageableListener::OnDied);
    record.reachedMaxHealth.Subscribe(this, &DamageableListener::OnReachedMaxHealth);
    record.healed.Subscribe(this, &DamageableListener::OnHealed);
    record.damaged.Subscribe(this, &DamageableListener::OnDamaged);
    record.healthChanged.Subscribe(this, &DamageableListener::OnHealthChanged);
    target->hit.Subscribe(this, &DamageableListener::OnHit);
    m_Subscribed = target;
}

void DamageableListener::OnDisable() {
    DamageableBehaviour* target = m_Subscribed.Get();
    // Cleared before the null test, so the reference is dropped even when the watched object is
    // already gone.
    m_Subscribed.Reset();
    if (!target) return;
    Damageable& record = target->configuration;
    record.died.Unsubscribe(this, &DamageableListener::OnDied);
    record.reachedMaxHealth.Unsubscribe(this, &DamageableListener::OnReachedMaxHealth);
    record.healed.Unsubscribe(this, &DamageableListener::OnHealed);
    record.damaged.Unsubscribe(this, &DamageableListener::OnDamaged);
    record.healthChanged.Unsubscribe(this, &DamageableListener::OnHealthChanged);
    target->hit.Unsubscribe(this, &DamageableListener::OnHit);
}

void DamageableListener::OnDied(HealthChangeInfo) {
    died.Invoke();
}

void DamageableListener::OnReachedMaxHealth() {
    reachedMaxHealth.Invoke();
}

void DamageableListener::OnHealed(HealthChangeInfo info) {
    healed.Invoke(info);
}

void DamageableListener::OnDamaged(HealthChangeInfo info) {
    damaged.Invoke(info);
}

void DamageableListener::OnHealthChanged(HealthChangeInfo info) {
    healthChanged.Invoke(info);
}

void DamageableListener::OnHit(HitInfo info) {
    hit.Invoke(info);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::DamageableListener) {
    type.Field("damageableBehaviour", &Self::damageableBehaviour)
        .Field("damaged", &Self::damaged)
        .Field("healed", &Self::healed)
        .Field("healthChanged", &Self::healthChanged)
        .Field("died", &Self::died)
        .Field("reachedMaxHealth", &Self::reachedMaxHealth)
        .Field("hit", &Self::hit);
}

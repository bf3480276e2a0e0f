#pragma once

#include "actors/damageable_behaviour.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/object.h"

namespace Rampart {

// Turns a damageable object's health events into reactions configured in content.
class DamageableListener : public Platform::Component {
public:
    // The watched object; the one on this object when not configured.
    Platform::Ref<DamageableBehaviour> damageableBehaviour;

    Platform::ConfiguredEvent<HealthChangeInfo> damaged;
    Platform::ConfiguredEvent<HealthChangeInfo> healed;
    Platform::ConfiguredEvent<HealthChangeInfo> healthChanged;
    Platform::ConfiguredEvent<> died;
    Platform::ConfiguredEvent<> reachedMaxHealth;
    Platform::ConfiguredEvent<HitInfo> hit;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnDied(HealthChangeInfo info);
    void OnReachedMaxHealth();
    void OnHealed(HealthChangeInfo info);
    void OnDamaged(HealthChangeInfo info);
    void OnHealthChanged(HealthChangeInfo info);
    void OnHit(HitInfo info);

private:
    // The object subscribed to, so that unsubscribing reaches it even if the field changed.
    Platform::Ref<DamageableBehaviour> m_Subscribed;
};

}  // namespace Rampart

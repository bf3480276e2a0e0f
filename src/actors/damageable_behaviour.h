#pragma once

#include "actors/damageable.h"
#include "actors/hit_info.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"

namespace Rampart {

// Puts a health record into the scene: a position, hits with a damage point, and the object's
// removal when the record dies.
class DamageableBehaviour : public Platform::Component {
public:
    Damageable configuration;

    // Every TakeDamage call, accepted or not.
    Platform::Event<HitInfo> hit;
    // The object leaves play (Remove).
    Platform::Event<DamageableBehaviour*> removed;
    // The record died.
    Platform::Event<DamageableBehaviour*> died;

    bool isDead() const { return configuration.isDead(); }
    virtual Platform::Vector3 position() const;

    // Forwards to the record, then raises `hit` whatever the record decided.
    virtual void TakeDamage(float damageValue, const Platform::Vector3& damagePoint,
                            const IAlignmentProvider* alignment);
    // Health to the starting health; listens for the record's death.
    void OnCreate() override;
    // Deals the record its whole health, with no alignment.
    virtual void Kill();
    // Takes the object out of play: health to 0, then `removed`. Subclasses add their own steps.
    virtual void Remove();

protected:
    void OnDeath();
    void OnRemoved();
    void OnConfigurationDied(HealthChangeInfo info);
};

}  // namespace Rampart

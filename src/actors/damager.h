#pragma once

#include "actors/alignment_provider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Rampart {

// The attacking side of a hit: how much damage and whose. It deals nothing by itself; damage
// zones, splash damage and hitscan attacks read it.
class Damager : public Platform::Component {
public:
    float damage = 0.0f;
    // The hit point, after a damage zone applied this damager.
    Platform::Event<Platform::Vector3> hasDamaged;
    float chanceToSpawnCollisionPrefab = 1.0f;
    // Pooled effect played where the damager collides; may be empty.
    Platform::Ref<Platform::ParticleSystem> collisionParticles;
    SerializableIAlignmentProvider alignment;

    const IAlignmentProvider* alignmentProvider() { return alignment.Resolve(this); }
    // Negative amounts are ignored.
    void SetDamage(float damageAmount);
    void HasDamaged(const Platform::Vector3& point, const IAlignmentProvider* otherAlignment);

    void OnCreate() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;
};

}  // namespace Rampart

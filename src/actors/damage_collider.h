#pragma once

#include "actors/damage_zone.h"

namespace Rampart {

// A solid collider that takes damage from every damager that hits it.
class DamageCollider : public DamageZone {
public:
    void OnCollisionEnter(const Platform::Collision& collision) override;
};

}  // namespace Rampart

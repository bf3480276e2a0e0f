#pragma once

#include "actors/damage_zone.h"

namespace Rampart {

// A trigger volume that takes damage from every damager entering it.
class DamageTrigger : public DamageZone {
public:
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Rampart

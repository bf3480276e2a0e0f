#pragma once

#include "actors/damageable_behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Rampart {

class Damager;

// The victim side of a touch: applies a damager's damage, scaled, to a damageable object.
class DamageZone : public Platform::Component {
public:
    // The victim; the one on this object when not configured.
    Platform::Ref<DamageableBehaviour> damageableBehaviour;
    float damageScale = 1.0f;

protected:
    DamageableBehaviour* LazyLoad();
    // Deals the damager's damage at the point, then tells the damager.
    void Apply(Damager& damager, const Platform::Vector3& hitPoint);
};

}  // namespace Rampart

#pragma once

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"

namespace Fieldkit {

// The kit's hit points: an integer maximum and the current count, with events on damage and on a
// reset. Hit points start full when the object is created.
class Damageable : public Platform::Component {
public:
    int maxHitPoints = 5;
    int currentHitPoints = 0;

    // Raised after hit points were taken away, and after they were restored to the maximum.
    Platform::ConfiguredEvent<Damageable*> onTakeDamage;
    Platform::ConfiguredEvent<Damageable*> onResetDamage;

    // Takes `amount` hit points (never below 0); a non-positive amount changes nothing.
    void TakeDamage(int amount);
    void ResetDamage();

    void OnCreate() override { currentHitPoints = maxHitPoints; }
};

}  // namespace Fieldkit

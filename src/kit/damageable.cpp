/*
 * Keeps a hit point count between zero and its maximum, telling listeners only after the new count
 * is stored.
 */
#include "kit/damageable.h"

#include <algorithm>

namespace Fieldkit {

void Damageable::TakeDamage(int amount) {
    // A target already at zero takes no further damage and raises no event, so onTakeDamage sees
    // the drop to zero only once until a reset.
    if (amount <= 0 || currentHitPoints <= 0) return;
    currentHitPoints = std::max(0, currentHitPoints - amount);
    onTakeDamage.Invoke(this);
}

void Damageable::ResetDamage() {
    currentHitPoints = maxHitPoints;
    onResetDamage.Invoke(this);
}

}  // namespace Fieldkit

/*
 * Checks a tuning's values after loading and logs an error for each rule broken. Nothing is
 * corrected, so a reported value stays in use.
 */
#include "platform/services/horse/horse_tuning.h"

#include <cmath>
#include <string>

#include "platform/scene/log.h"

namespace Platform {

void HorseTuning::OnAfterLoad() {
    const float speeds[] = {walkSpeed, trotSpeed, canterSpeed, gallopSpeed};
    for (int i = 0; i < 4; ++i) {
        // A speed that fails here skips the order check below. Equal neighbours pass that check,
        // and walk has no gait before it to compare with.
        if (!std::isfinite(speeds[i]) || speeds[i] <= 0.0f)
            Log::Error("[HORSE] Horse tuning \"" + assetId() + "\": gait speeds must be above zero", this);
        else if (i > 0 && speeds[i] < speeds[i - 1])
            Log::Error("[HORSE] Horse tuning \"" + assetId() +
                           "\": each gait must be at least as fast as the one before",
                       this);
    }
    // Written as a negated "greater than" so that NaN, which fails every comparison, is reported
    // too.
    if (!(accelerationTime > 0.0f) || !(braking > 0.0f))
        Log::Error(
            "[HORSE] Horse tuning \"" + assetId() + "\": accelerationTime and braking must be above zero",
            this);
    if (!(maxStamina > 0.0f) || !(maxHealth > 0.0f))
        Log::Error("[HORSE] Horse tuning \"" + assetId() + "\": maxStamina and maxHealth must be above zero",
                   this);
    if (!(slopeLimit > 0.0f && slopeLimit < 90.0f))
        Log::Error("[HORSE] Horse tuning \"" + assetId() + "\": slopeLimit must lie between 0 and 90 degrees",
                   this);
}

}  // namespace Platform

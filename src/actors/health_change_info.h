#pragma once

#include <cmath>

namespace Rampart {

class Damageable;
class IAlignmentProvider;

// A change of a health record, handed over by value.
struct HealthChangeInfo {
    Damageable* damageable = nullptr;
    float oldHealth = 0.0f;
    float newHealth = 0.0f;
    // Alignment of whatever caused the change; null for none.
    const IAlignmentProvider* damageAlignment = nullptr;

    float healthDifference() const { return newHealth - oldHealth; }
    float absHealthDifference() const { return std::fabs(newHealth - oldHealth); }
};

}  // namespace Rampart

/*
 * Guards a shared float: non-finite values are refused, and listeners hear only of real changes,
 * after the new value is stored.
 */
#include "platform/services/float_variable.h"

#include <cmath>
#include <string>

#include "platform/scene/log.h"

namespace Platform {

void FloatVariable::SetValue(float value) {
    if (!std::isfinite(value)) {
        Log::Error("[HORSE] The shared variable " + assetId() + " takes finite values only; it keeps " +
                   std::to_string(m_value) + ".");
        return;
    }
    if (value == m_value) return;
    m_value = value;
    changed.Raise(m_value);
}

// Goes through SetValue, so a sum that overflows to infinity is refused too.
void FloatVariable::ApplyChange(float amount) {
    SetValue(m_value + amount);
}

}  // namespace Platform

/*
 * Decides whether one alignment may hurt another by searching its own opponents.
 */
#include "actors/simple_alignment.h"

#include "platform/scene/reflection.h"

namespace Rampart {

bool SimpleAlignment::CanHarm(const IAlignmentProvider* other) const {
    if (!other) return true;
    const auto* simple = dynamic_cast<const SimpleAlignment*>(other);
    if (!simple) return false;
    // Matches by identity and one way: listing B under A does not let B harm A.
    for (const auto& opponent : opponents)
        if (opponent.Get() == simple) return true;
    return false;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SimpleAlignment) {
    type.Field("opponents", &Self::opponents);
}

/*
 * Holds one random generator, made on first use, and turns its output into doubles for weighted
 * picks.
 */
#include "core/ilist_extensions.h"

namespace Rampart {

Platform::RandomGenerator& IListExtensions::SharedRandom() {
    static Platform::RandomGenerator s_SharedRandom(
        static_cast<uint32_t>(Platform::Random::Range(0, 0x7fffffff)));
    return s_SharedRandom;
}

double IListExtensions::SharedRandomDouble() {
    Platform::RandomGenerator& g = SharedRandom();
    uint64_t hi = g.NextUInt() >> 5, lo = g.NextUInt() >> 6;  // 27 + 26 = 53 bits
    // Dividing by 2^53 keeps even the largest value, 2^53 - 1, below 1.
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

}  // namespace Rampart

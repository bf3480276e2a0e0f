#pragma once

#include <cstdint>

namespace Platform {

// A set of the 32 layers (bit n is layer n). Layer names live in the project settings.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(~uint32_t{0}); }
    static constexpr LayerMask Nothing() { return LayerMask(0); }
    // The mask of one layer; empty for a layer outside 0..31.
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(uint32_t{1} << layer) : LayerMask();
    }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace Platform

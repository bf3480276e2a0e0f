/*
 * Integer pair for grid arithmetic, passed by value and usable in constant expressions.
 */
#pragma once

#include <cstdint>

namespace Rampart {

// A cell position or a footprint on a placement area.
struct IntVector2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    static constexpr IntVector2 zero() { return {0, 0}; }
    static constexpr IntVector2 one() { return {1, 1}; }

    // Works per axis, so (2, 3) + (1, 1) gives (3, 4); results must fit in int32_t, as signed
    // overflow is undefined.
    constexpr IntVector2 operator+(IntVector2 o) const { return {x + o.x, y + o.y}; }
    constexpr IntVector2 operator-(IntVector2 o) const { return {x - o.x, y - o.y}; }
    constexpr IntVector2 operator*(int32_t s) const { return {x * s, y * s}; }
    friend constexpr bool operator==(IntVector2, IntVector2) = default;
};

}  // namespace Rampart

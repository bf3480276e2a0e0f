/*
 * Turns floats into the text the interface shows, either the shortest form or two decimals.
 */
#include "hud/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Rampart {

std::string FormatGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so result.ptr marks the end.
    return std::string(buffer, result.ptr);
}

std::string FormatFixed2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(value));
    return buffer;
}

}  // namespace Rampart

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

// One value of an analytics parameter.
using AnalyticsValue = std::variant<bool, int, float, double, std::string>;

// Custom data of an event: keys to values. Keys are kept sorted, so the written line does not
// depend on the order in which a caller filled them in.
using AnalyticsData = std::map<std::string, AnalyticsValue, std::less<>>;

enum class AnalyticsResult {
    Ok,
    // Analytics is switched off: nothing was kept or written.
    Disabled,
    // The event name or a parameter key is empty; the event was dropped (an error is logged).
    InvalidData,
};

// An event as it was recorded: the standard events carry their own parameters first, then the
// caller's custom data in key order.
struct AnalyticsEvent {
    std::string name;
    bool standard = false;
    std::vector<std::pair<std::string, AnalyticsValue>> parameters;
    // Real time of the engine clock when the event was sent, in seconds.
    double time = 0.0;
    // Position among the events of this run, from 1.
    uint64_t sequence = 0;

    // The value of a parameter, or null.
    const AnalyticsValue* Find(std::string_view key) const;
};

}  // namespace Platform

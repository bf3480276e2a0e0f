#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/world_system.h"
#include "platform/services/analytics_event.h"

namespace Platform {

class World;

// Records the analytics events of a world (see Analytics for the calls). Each event is kept in
// memory (the most recent k_KeptEvents) and appended as one JSON line to k_FileName in the
// persistent data folder:
//   {"event":"level_complete","standard":true,"time":12.5,"params":{"level_name":"Level1",...}}
// A line that cannot be written is logged as an error; the event is still kept.
class AnalyticsService final : public IWorldSystem {
public:
    static constexpr const char* k_FileName = "analytics.jsonl";
    static constexpr std::size_t k_KeptEvents = 4096;

    explicit AnalyticsService(World& world);
    // No phase work. Last in the list, so that being made inside another system's phase (a
    // component enabled by a scene load) never shifts the system that is running.
    int Order() const override { return 100000; }

    // Records an event whose standard parameters (possibly none) are already in `event`; custom
    // data follows them, except keys that a standard parameter already uses (warned and dropped).
    AnalyticsResult Record(AnalyticsEvent event, const AnalyticsData& customData);

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    const std::deque<AnalyticsEvent>& events() const { return m_events; }
    // The most recent event of that name, or null.
    const AnalyticsEvent* Last(std::string_view name) const;
    void ClearEvents() { m_events.clear(); }
    std::filesystem::path file() const;

    // The JSON line of an event, as written.
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    World& m_world;
    std::deque<AnalyticsEvent> m_events;
    uint64_t m_sequence = 0;
    bool m_enabled = true;
    bool m_writeFailing = false;
};

}  // namespace Platform

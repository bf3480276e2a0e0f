/*
 * Checks, stamps, writes and keeps analytics events. Record merges custom data into the event,
 * gives it the clock time and the next sequence number, appends its JSON line to the file and then
 * moves it into m_events, which Last searches. Refused events leave before the stamp, so they use
 * up no sequence number. A failed write does not stop an event from being kept.
 */
#include "platform/services/analytics_service.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/json_writer.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/file_io.h"
#include "platform/storage/storage_errors.h"

namespace Platform {

const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return &v;
    return nullptr;
}

AnalyticsService::AnalyticsService(World& world) : m_world(world) {}

AnalyticsResult AnalyticsService::Record(AnalyticsEvent event, const AnalyticsData& customData) {
    if (!m_enabled) return AnalyticsResult::Disabled;
    if (event.name.empty()) {
        Log::Error("[ANALYTICS] An event needs a name; the event was dropped.");
        return AnalyticsResult::InvalidData;
    }
    // Taken before custom entries are appended, so the check below covers standard keys only; the
    // map already keeps custom keys unique among themselves.
    const std::size_t standardCount = event.parameters.size();
    for (const auto& entry : customData) {
        const auto& key = entry.first;
        const auto& value = entry.second;
        if (key.empty()) {
            Log::Error("[ANALYTICS] The event " + event.name +
                       " has a parameter without a name; the event was dropped.");
            return AnalyticsResult::InvalidData;
        }
        // Worked out anew in each round, because emplace_back may reallocate the vector and
        // invalidate its iterators.
        const auto standardEnd = event.parameters.begin() + static_cast<std::ptrdiff_t>(standardCount);
        if (std::any_of(event.parameters.begin(), standardEnd,
                        [&](const auto& p) { return p.first == key; })) {
            Log::Warning("[ANALYTICS] The event " + event.name + " sets its own parameter " + key +
                         "; the custom value was dropped.");
            continue;
        }
        event.parameters.emplace_back(key, value);
    }
    event.time = m_world.clock().realtime;
    event.sequence = ++m_sequence;

    const std::string line = ToJsonLine(event);
    const std::filesystem::path path = file();
    try {
        AppendLine(path, line);
        // A success rearms the report, so the next run of failures is logged once again.
        m_writeFailing = false;
    } catch (const EngineError& e) {
        // One report per run of failures, so a full disk does not flood the log.
        if (!m_writeFailing) Log::Error(std::string("[ANALYTICS] Could not record events: ") + e.what());
        m_writeFailing = true;
    }

    // The oldest event makes room first: the 4097th pushes out the 1st, and the size stays at
    // 4096.
    if (m_events.size() >= k_KeptEvents) m_events.pop_front();
    m_events.push_back(std::move(event));
    return AnalyticsResult::Ok;
}

// Searches from the newest. The pointer holds until Record or ClearEvents drops that event from
// m_events.
const AnalyticsEvent* AnalyticsService::Last(std::string_view name) const {
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::filesystem::path AnalyticsService::file() const {
    return Application::persistentDataPath() / k_FileName;
}

// The sequence number is not part of the line; a time of 12.34567 is rounded to 12.346.
std::string AnalyticsService::ToJsonLine(const AnalyticsEvent& event) {
    JsonWriter w;
    w.BeginObject();
    w.Key("event");
    w.String(event.name);
    w.Key("standard");
    w.Bool(event.standard);
    w.Key("time");
    // Milliseconds are plenty, and spare the line the noise of summed float frame times.
    w.Double(std::round(event.time * 1000.0) / 1000.0);
    w.Key("params");
    w.BeginObject();
    for (const auto& [key, value] : event.parameters) {
        w.Key(key);
        std::visit(
            [&w](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The branch is chosen at compile time. The last one takes what is left,
                // std::string, so a new alternative in AnalyticsValue needs its own branch.
                if constexpr (std::is_same_v<V, bool>)
                    w.Bool(v);
                else if constexpr (std::is_same_v<V, int>)
                    w.Int(v);
                else if constexpr (std::is_same_v<V, float>)
                    w.Float(v);
                else if constexpr (std::is_same_v<V, double>)
                    w.Double(v);
                else
                    w.String(v);
            },
            value);
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

}  // namespace Platform

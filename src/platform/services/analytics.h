#pragma once

#include <string_view>

#include "platform/services/analytics_event.h"

namespace Platform {

// Screens a player visits, for the standard screen-visit event.
enum class ScreenName { None, Title, Lobby, Settings, Map, Inventory, Store, Loading, Gameplay };

// Which store a player opened: the one selling for coins earned in play, or for real money.
enum class StoreType { Soft, Premium };

// The analytics service of the current world (AnalyticsService), reached like Time. Every event
// is kept in memory and appended as one JSON line to "analytics.jsonl" in the data folder;
// nothing is sent anywhere. Without a world an event is dropped with an error in the log.
class Analytics {
public:
    // Standard events. The level name is normally the active scene's name and the index its build
    // index.
    static AnalyticsResult LevelComplete(std::string_view levelName, int levelIndex,
                                         const AnalyticsData& customData = {});
    static AnalyticsResult LevelFail(std::string_view levelName, int levelIndex,
                                     const AnalyticsData& customData = {});
    static AnalyticsResult ScreenVisit(ScreenName screen, const AnalyticsData& eventData = {});
    static AnalyticsResult ScreenVisit(std::string_view screenName, const AnalyticsData& eventData = {});
    static AnalyticsResult StoreOpened(StoreType storeType, const AnalyticsData& eventData = {});
    static AnalyticsResult FirstInteraction(std::string_view actionName, const AnalyticsData& eventData = {});
    // A custom event with its own name and parameters.
    static AnalyticsResult CustomEvent(std::string_view eventName, const AnalyticsData& eventData = {});

    // A player's choice to opt out: while disabled nothing is kept or written.
    static bool enabled();
    static void SetEnabled(bool enabled);
};

const char* ToString(ScreenName screen);
const char* ToString(StoreType store);

}  // namespace Platform

/*
 * Turns static analytics calls into events and hands them to the current world's AnalyticsService.
 * The standard calls go through Send, which marks the event and puts its fixed parameters in
 * place; CustomEvent builds an unmarked event itself. The caller's data travels separately to
 * Record, which merges it, stamps the event and stores it. Without a world, the recording calls
 * log an error and return Disabled.
 */
#include "platform/services/analytics.h"

#include <string>

#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/analytics_service.h"

namespace Platform {

namespace {

// Looks the world up on each call and logs when there is none, so callers only have to test for
// null.
AnalyticsService* Service() {
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Error("[ANALYTICS] There is no world to record analytics events in.");
        return nullptr;
    }
    return &world->System<AnalyticsService>();
}

AnalyticsResult Send(const char* name, std::initializer_list<std::pair<std::string, AnalyticsValue>> standard,
                     const AnalyticsData& data) {
    AnalyticsService* service = Service();
    if (!service) return AnalyticsResult::Disabled;
    AnalyticsEvent event;
    event.name = name;
    event.standard = true;
    // These must be in the event before Record, which treats whatever it already holds as
    // standard. LevelFail("Level1", 2) with a custom "score" gives level_name, level_index, score.
    event.parameters.assign(standard.begin(), standard.end());
    return service->Record(std::move(event), data);
}

}  // namespace

AnalyticsResult Analytics::LevelComplete(std::string_view levelName, int levelIndex,
                                         const AnalyticsData& customData) {
    return Send("level_complete", {{"level_name", std::string(levelName)}, {"level_index", levelIndex}},
                customData);
}

AnalyticsResult Analytics::LevelFail(std::string_view levelName, int levelIndex,
                                     const AnalyticsData& customData) {
    return Send("level_fail", {{"level_name", std::string(levelName)}, {"level_index", levelIndex}},
                customData);
}

AnalyticsResult Analytics::ScreenVisit(ScreenName screen, const AnalyticsData& eventData) {
    return ScreenVisit(ToString(screen), eventData);
}

AnalyticsResult Analytics::ScreenVisit(std::string_view screenName, const AnalyticsData& eventData) {
    return Send("screen_visit", {{"screen_name", std::string(screenName)}}, eventData);
}

AnalyticsResult Analytics::StoreOpened(StoreType storeType, const AnalyticsData& eventData) {
    // The std::string is explicit because older std::variant rules let a const char* pick the bool
    // alternative instead of the string.
    return Send("store_opened", {{"type", std::string(ToString(storeType))}}, eventData);
}

AnalyticsResult Analytics::FirstInteraction(std::string_view actionName, const AnalyticsData& eventData) {
    return Send("first_interaction", {{"action_id", std::string(actionName)}}, eventData);
}

AnalyticsResult Analytics::CustomEvent(std::string_view eventName, const AnalyticsData& eventData) {
    AnalyticsService* service = Service();
    if (!service) return AnalyticsResult::Disabled;
    AnalyticsEvent event;
    // The standard flag keeps its default of false, which marks the event as custom in the written
    // line.
    event.name = std::string(eventName);
    return service->Record(std::move(event), eventData);
}

bool Analytics::enabled() {
    // A mere question asks for the world directly, so having none gives false without a logged
    // error.
    World* world = World::CurrentOrNull();
    return world && world->System<AnalyticsService>().enabled();
}

void Analytics::SetEnabled(bool enabled) {
    if (AnalyticsService* service = Service()) service->SetEnabled(enabled);
}

const char* ToString(ScreenName screen) {
    switch (screen) {
        case ScreenName::None:
            return "none";
        case ScreenName::Title:
            return "title";
        case ScreenName::Lobby:
            return "lobby";
        case ScreenName::Settings:
            return "settings";
        case ScreenName::Map:
            return "map";
        case ScreenName::Inventory:
            return "inventory";
        case ScreenName::Store:
            return "store";
        case ScreenName::Loading:
            return "loading";
        case ScreenName::Gameplay:
            return "gameplay";
    }
    return "none";
}

const char* ToString(StoreType store) {
    return store == StoreType::Premium ? "premium" : "soft";
}

}  // namespace Platform

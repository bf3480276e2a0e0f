/*
 * Sends events through the static Analytics calls and checks the two records that the service
 * keeps: a file in the data folder with one JSON object per line, and a list in memory with typed
 * values. An accepted event goes to both, and a refused one to neither. File contents are compared
 * as whole text in places, so parameter order and number format are part of what is checked. The
 * last test runs without a world, where events have no service to go to.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/log.h"
#include "platform/services/analytics_service.h"
#include "platform/storage/file_io.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;

class AnalyticsTest : public Testing::WorldTest {
protected:
    // The marker text tells a file that could not be read, or was never made, from one that is
    // empty.
    std::string Written() { return ReadFile(dataFolder / AnalyticsService::k_FileName).value_or("<none>"); }
    AnalyticsService& Service() { return world->System<AnalyticsService>(); }
};

TEST_F(AnalyticsTest, EveryKindOfEventIsWrittenAsOneJsonLine) {
    // Five frames of 0.1 s give the 0.5 that stands as "time" in each expected line.
    Frames(5, 0.1f);  // the lines carry the engine clock's real time
    EXPECT_EQ(Analytics::LevelComplete("Level1", 3, {{"time_elapsed", 12.5f}}), AnalyticsResult::Ok);
    Analytics::LevelFail("Level2", 4);
    // The event's own parameter comes first, then the custom ones, which are given here as
    // time_elapsed, currency but written as currency, time_elapsed.
    Analytics::ScreenVisit(ScreenName::Title, {{"time_elapsed", 0.5f}, {"currency", 120}});
    Analytics::StoreOpened(StoreType::Premium);
    Analytics::FirstInteraction("FirstOpen");
    Analytics::CustomEvent("PlayerUnlocked", {{"character_id", 2}, {"time_elapsed", 0.1f}});
    Analytics::CustomEvent("SpeedUpgrade");
    // The quotes and the line break must come out escaped, or this event would break its line and
    // the one-object-per-line form.
    Analytics::CustomEvent("Odd \"name\"", {{"flag", true}, {"ratio", 0.25}, {"who", std::string("Ann\n")}});

    EXPECT_EQ(
        Written(),
        R"({"event":"level_complete","standard":true,"time":0.5,"params":{"level_name":"Level1","level_index":3,"time_elapsed":12.5}})"
        "\n"
        R"({"event":"level_fail","standard":true,"time":0.5,"params":{"level_name":"Level2","level_index":4}})"
        "\n"
        R"({"event":"screen_visit","standard":true,"time":0.5,"params":{"screen_name":"title","currency":120,"time_elapsed":0.5}})"
        "\n"
        R"({"event":"store_opened","standard":true,"time":0.5,"params":{"type":"premium"}})"
        "\n"
        R"({"event":"first_interaction","standard":true,"time":0.5,"params":{"action_id":"FirstOpen"}})"
        "\n"
        R"({"event":"PlayerUnlocked","standard":false,"time":0.5,"params":{"character_id":2,"time_elapsed":0.1}})"
        "\n"
        R"({"event":"SpeedUpgrade","standard":false,"time":0.5,"params":{}})"
        "\n"
        R"({"event":"Odd \"name\"","standard":false,"time":0.5,"params":{"flag":true,"ratio":0.25,"who":"Ann\n"}})"
        "\n");

    // The same events are kept in memory with their typed values, in order.
    ASSERT_EQ(Service().events().size(), 8u);
    const AnalyticsEvent* unlocked = Service().Last("PlayerUnlocked");
    ASSERT_NE(unlocked, nullptr);
    // std::get throws when the variant holds another type, so these lines also check that an int
    // stayed an int and a float stayed a float.
    EXPECT_EQ(std::get<int>(*unlocked->Find("character_id")), 2);
    EXPECT_EQ(std::get<float>(*unlocked->Find("time_elapsed")), 0.1f);
    // PlayerUnlocked is the sixth event sent, so the sequence starts at 1.
    EXPECT_EQ(unlocked->sequence, 6u);
    EXPECT_FALSE(unlocked->standard);
}

TEST_F(AnalyticsTest, BadEventsAreRefusedOrMendedWithoutLosingTheRest) {
    EXPECT_EQ(Analytics::CustomEvent(""), AnalyticsResult::InvalidData);
    // One empty parameter name refuses the whole event, rather than dropping that parameter alone.
    EXPECT_EQ(Analytics::CustomEvent("Bought", {{"", 1}}), AnalyticsResult::InvalidData);
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_TRUE(Service().events().empty());
    EXPECT_EQ(Written(), "<none>");

    // Custom data cannot overwrite a standard event's own parameter.
    EXPECT_EQ(Analytics::LevelComplete("Level1", 1, {{"level_index", 99}, {"extra", 1}}),
              AnalyticsResult::Ok);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "level_complete sets its own parameter level_index"));
    const AnalyticsEvent& e = Service().events().back();
    // The event's own value 1 wins over the custom 99, and the harmless extra parameter is kept;
    // the call still returns Ok, with a warning.
    EXPECT_EQ(std::get<int>(*e.Find("level_index")), 1);
    EXPECT_EQ(std::get<int>(*e.Find("extra")), 1);

    // A value JSON cannot hold still makes a line that parses.
    Analytics::CustomEvent("Broken", {{"value", std::numeric_limits<float>::quiet_NaN()}});
    EXPECT_NE(Written().find(R"("params":{"value":"NaN"})"), std::string::npos);

    Analytics::SetEnabled(false);
    EXPECT_EQ(Analytics::CustomEvent("Ignored"), AnalyticsResult::Disabled);
    EXPECT_EQ(Service().Last("Ignored"), nullptr);
    EXPECT_EQ(Written().find("Ignored"), std::string::npos);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsAreStillKept) {
    // A directory under the file's name makes writing there fail while the data folder itself
    // stays usable.
    std::filesystem::create_directory(dataFolder / AnalyticsService::k_FileName);
    Analytics::CustomEvent("A");
    Analytics::CustomEvent("B");
    // Two events fail to be written but one error is logged, so a lasting fault does not fill the
    // log.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "[ANALYTICS] Could not record events"));
    EXPECT_EQ(Service().events().size(), 2u);

    std::filesystem::remove(dataFolder / AnalyticsService::k_FileName);
    // With the directory gone, the next event makes the file. The text holds C alone: A and B stay
    // in memory and are not written afterwards. No frames have run, so the time is 0.
    Analytics::CustomEvent("C");
    EXPECT_EQ(Written(), R"({"event":"C","standard":false,"time":0,"params":{}})"
                         "\n");
}

TEST(AnalyticsWithoutWorldTest, AnEventWithNowhereToGoIsLogged) {
    // This test has no fixture to prepare the shared log, so it empties the log itself.
    Log::Clear();
    EXPECT_EQ(Analytics::CustomEvent("Lost"), AnalyticsResult::Disabled);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no world"));
}

}  // namespace

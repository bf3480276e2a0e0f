/*
 * Loads a float asset from JSON, changes it, and checks that listeners hear real changes only and
 * that values which are not finite are refused.
 */
#include "platform/services/float_variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/scene/json_reader.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/log.h"

namespace {

using namespace Platform;

TEST(FloatVariableTest, HoldsOneFiniteFloatAndTellsWhoListensWhenItChanges) {
    Log::Clear();
    FloatVariable health;
    health.SetAssetId("horses/health0");
    FromJson(R"({"value": 100})", health);
    EXPECT_EQ(health.Value(), 100.0f);
    EXPECT_EQ(ToJson(health), R"({"value":100})");

    std::vector<float> seen;
    // Subscribed after loading, so the 100 from JSON is not among the values seen.
    health.changed.Subscribe([&](float v) { seen.push_back(v); });
    health.ApplyChange(-25.0f);
    health.SetValue(75.0f);  // unchanged: no event
    health.SetValue(std::numeric_limits<float>::quiet_NaN());
    // 75 plus infinity is infinite, so the change is refused: the value stays at 75 and a second
    // error is logged.
    health.ApplyChange(std::numeric_limits<float>::infinity());
    EXPECT_EQ(health.Value(), 75.0f);
    EXPECT_EQ(seen, std::vector<float>{75.0f});
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_TRUE(Log::Contains("horses/health0 takes finite values only"));
}

}  // namespace

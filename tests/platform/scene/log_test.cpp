#include "platform/scene/log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Platform;

// Quiet, empty and back to the usual size for each test.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::SetCapacity(4096);
        Log::Clear();
    }
    void TearDown() override {
        Log::SetCapacity(4096);
        Log::Clear();
        Log::SetEchoToStderr(true);
    }
};

// The save writer warns from its own thread while the game logs on the main one.
TEST_F(LogTest, LinesFromSeveralThreadsAreAllKeptWhole) {
    constexpr int kThreads = 4, kLines = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::Warning("writer " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (int i = 0; i < kLines; ++i)
        (void)Log::Count(LogLevel::Warning);  // the main thread reads meanwhile
    for (std::thread& w : writers)
        w.join();
    std::set<std::string> texts;
    for (const LogLine& l : Log::Lines())
        texts.insert(l.text);
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_EQ(Log::Count(LogLevel::Warning), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "writer 3 line 499"));
}

TEST_F(LogTest, KeepsTheNewestLinesWithinItsCapacity) {
    Log::SetCapacity(16);
    for (int i = 0; i < 40; ++i)
        Log::Info("line " + std::to_string(i));
    const std::vector<LogLine> lines = Log::Lines();
    EXPECT_LE(lines.size(), 16u);
    EXPECT_EQ(lines.back().text, "line 39");
    EXPECT_FALSE(Log::Contains("line 20"));
}

}  // namespace

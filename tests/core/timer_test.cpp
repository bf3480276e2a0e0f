/*
 * Checks one-shot and repeating timers, both ticked by hand and run by a timed behaviour during
 * world frames. The host behaviour owns one timer of each kind with a period of 1 s, and the tests
 * start, pause and stop them. Frames of 0.4 s do not divide the period evenly, which makes the
 * handling of overshoot visible.
 */
#include <gtest/gtest.h>

#include "core/timed_behaviour.h"
#include "core/timer.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

// A timed behaviour whose timers the tests drive.
class TimerHost : public TimedBehaviour {
public:
    int oneShotFired = 0;
    int repeatFired = 0;
    std::vector<uint64_t> repeatFrames;
    Timer oneShot{1.0f, [this] { ++oneShotFired; }};
    // Records the frame number of each firing, so a test can check when it fired as well as how
    // often.
    RepeatingTimer repeat{1.0f, [this] {
                              ++repeatFired;
                              repeatFrames.push_back(Platform::Time::frameCount());
                          }};
    using TimedBehaviour::activeTimers;
    using TimedBehaviour::PauseTimer;
    using TimedBehaviour::StartTimer;
    using TimedBehaviour::StopTimer;
};

class TimerTest : public Testing::WorldTest {
protected:
    TimerHost* host = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        host = Make("host")->Add<TimerHost>();
        Platform::Time::SetMaximumDeltaTime(1.0f);  // let 0.4 s frames through uncut
        world->Frame(0.0f);                         // first frame: start
    }
};

TEST_F(TimerTest, OneShotFiresOnceAtThirdFrameAndRetires) {
    host->StartTimer(host->oneShot);
    // The time runs 0.4, 0.8, 1.2 and passes the period on the third frame. The timer then leaves
    // the active list and its time goes back to zero.
    Frames(3, 0.4f);
    EXPECT_EQ(host->oneShotFired, 1);
    EXPECT_TRUE(host->activeTimers().empty());
    EXPECT_EQ(host->oneShot.currentTime(), 0.0f);
    Frames(5, 0.4f);
    EXPECT_EQ(host->oneShotFired, 1);
}

TEST_F(TimerTest, RepeatingFiresEveryThirdFrameDroppingOvershoot) {
    host->StartTimer(host->repeat);
    uint64_t start = Platform::Time::frameCount();
    Frames(9, 0.4f);
    // After firing at 1.2 s the timer restarts from zero, so the gaps stay at three frames. If the
    // extra 0.2 s were carried over, the second firing would come on the fifth frame, at 2.0 s in
    // total.
    EXPECT_EQ(host->repeatFrames, (std::vector<uint64_t>{start + 3, start + 6, start + 9}));
    EXPECT_EQ(host->activeTimers().size(), 1u);
}

TEST_F(TimerTest, TimeScaleZeroStopsTimers) {
    host->StartTimer(host->oneShot);
    Platform::Time::SetTimeScale(0.0f);
    Frames(10, 0.4f);
    EXPECT_EQ(host->oneShotFired, 0);
}

TEST_F(TimerTest, DuplicateStartWarnsPauseKeepsAndStopClears) {
    host->StartTimer(host->oneShot);
    host->StartTimer(host->oneShot);
    EXPECT_EQ(host->activeTimers().size(), 1u);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Warning, "Timer already exists!"));

    Frames(2, 0.4f);
    host->PauseTimer(host->oneShot);
    // A paused timer gets no time from these frames and keeps its 0.8 s, so after restarting a
    // single frame brings it to 1.2 s and fires it.
    Frames(5, 0.4f);
    EXPECT_FLOAT_EQ(host->oneShot.currentTime(), 0.8f);
    host->StartTimer(host->oneShot);
    Frames(1, 0.4f);
    EXPECT_EQ(host->oneShotFired, 1);  // resumed from 0.8 s

    host->StartTimer(host->oneShot);
    Frames(2, 0.4f);
    // Unlike pausing, stopping also throws away the 0.8 s gathered so far.
    host->StopTimer(host->oneShot);
    EXPECT_EQ(host->oneShot.currentTime(), 0.0f);
    host->StopTimer(host->oneShot);  // not in the list: only the reset
}

TEST(PlainTimerTest, PeriodRulesProgressAndRepeatedFiring) {
    int fired = 0;
    Timer t(2.0f, [&] { ++fired; });
    EXPECT_FALSE(t.Tick(0.5f));
    EXPECT_FLOAT_EQ(t.normalizedProgress(), 0.25f);
    EXPECT_TRUE(t.Tick(2.5f));
    // The time now stands at 3.0 s of 2.0 s, and progress is capped at 1 instead of reading 1.5.
    EXPECT_FLOAT_EQ(t.normalizedProgress(), 1.0f);
    EXPECT_TRUE(t.Tick(0.0f));  // no reset: fires on every tick from now on
    EXPECT_EQ(fired, 2);
    // A period of zero or less is replaced by 0.1 s, both in the constructor and in SetTime.
    for (float bad : {0.0f, -5.0f}) {
        Timer z(bad, [] {});
        EXPECT_FLOAT_EQ(z.time(), 0.1f);
        z.SetTime(bad);
        EXPECT_FLOAT_EQ(z.time(), 0.1f);
    }
}

TEST(PlainTimerTest, ATickLandingExactlyOnThePeriodFires) {
    struct Case {
        float period;
        float step;
        int ticksToFire;
    };
    // Steps that add up to the period without rounding, so the last tick meets it exactly.
    for (const Case& c : {Case{1.0f, 0.25f, 4}, Case{2.0f, 2.0f, 1}, Case{0.5f, 0.125f, 4}}) {
        SCOPED_TRACE(testing::Message() << c.period << " in steps of " << c.step);
        int fired = 0;
        Timer once(c.period, [&] { ++fired; });
        // Runs one tick fewer than needed, none of which may fire. For the case with a 2 s step
        // the loop is empty and the very first tick fires.
        for (int i = 1; i < c.ticksToFire; ++i)
            EXPECT_FALSE(once.Tick(c.step));
        EXPECT_TRUE(once.Tick(c.step));
        EXPECT_EQ(fired, 1);

        std::vector<int> firedAt;
        int tick = 0;
        // The callback captures tick by reference and so records the loop's current number. With a
        // period of 1 s and steps of 0.25 s that gives 4 and 8.
        RepeatingTimer repeat(c.period, [&] { firedAt.push_back(tick); });
        for (tick = 1; tick <= 2 * c.ticksToFire; ++tick)
            repeat.Tick(c.step);
        EXPECT_EQ(firedAt, (std::vector<int>{c.ticksToFire, 2 * c.ticksToFire}));
    }
}

}  // namespace

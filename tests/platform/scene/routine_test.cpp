/*
 * Exercises routines, the coroutines that a component starts and the world resumes as frames pass,
 * together with the delayed calls made by Invoke. Runner offers one small routine for each kind of
 * wait, and each leaves markers in its log, so a test starts a routine, steps the world and
 * compares the log. Unless a length is given, a stepped frame lasts 0.02 s, and the frame counts
 * below follow from that. The tests also cover how routines end early: by a stop, by deactivation
 * and by destruction of their owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/invoke.h"
#include "platform/scene/routine.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Seconds(float s) {
        log.push_back("begin");
        co_await WaitSeconds(s);
        log.push_back("end");
    }
    Routine Realtime(float s) {
        co_await WaitSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            // The frame number in the marker shows in which frame the routine resumed, not just
            // how often.
            log.push_back("frame" + std::to_string(Time::frameCount()));
        }
    }
    Routine AtEnd() {
        co_await EndOfFrame{};
        log.push_back("endofframe");
    }
    Routine Until() {
        // The lambda reads the member through this, so a test can set flag between frames and the
        // next check sees it.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await WaitSeconds(0.1f);
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        // Awaiting a routine starts the child at once and holds the parent until the child has
        // ended.
        co_await Child();
        log.push_back("parent-end");
    }
    Routine Immediate() {
        log.push_back("immediate");
        co_return;
    }
    Routine ParentOfImmediate() {
        co_await Immediate();
        log.push_back("after-immediate");
    }
    // Marks the late update in every frame, so the log shows on which side of it a routine
    // resumed.
    void OnLateUpdate() override { log.push_back("late"); }
};

class RoutineTest : public Testing::WorldTest {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        // Has to come first, because Make needs the world that the base fixture sets up.
        WorldTest::SetUp();
        runner = Make("runner")->Add<Runner>();
    }
    // Counts exact matches only, so "end" doesn't also count "child-end".
    std::size_t Count(const std::string& s) const {
        std::size_t n = 0;
        for (const auto& l : runner->log)
            n += l == s ? 1 : 0;
        return n;
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWait) {
    RoutineHandle h = StartRoutine(runner, runner->Seconds(0.1f));
    // No frame has run yet, so "begin" was logged inside StartRoutine itself.
    EXPECT_EQ(runner->log, std::vector<std::string>{"begin"});
    EXPECT_TRUE(IsRunning(h));
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroButRealtimeDoesNot) {
    StartRoutine(runner, runner->Seconds(0.1f));
    StartRoutine(runner, runner->Realtime(0.1f));
    Time::SetTimeScale(0.0f);
    Testing::WorldTest::Frames(10);  // 0.2 s of real time
    EXPECT_EQ(Count("end"), 0u);
    EXPECT_EQ(Count("real"), 1u);
    Time::SetTimeScale(1.0f);
    // The frozen frames added nothing to the scaled wait: four frames give 0.08 s, and the fifth
    // reaches 0.1 s.
    Testing::WorldTest::Frames(4);
    EXPECT_EQ(Count("end"), 0u);
    Testing::WorldTest::Frames(1);
    EXPECT_EQ(Count("end"), 1u);
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
    StartRoutine(runner, runner->Seconds(0.0f));
    EXPECT_EQ(Count("end"), 0u);
    world->Frame(0.02f);
    EXPECT_EQ(Count("end"), 1u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    StartRoutine(runner, runner->Frames(3));
    Testing::WorldTest::Frames(5);
    // Each frame marker stands before "late", so NextFrame resumes ahead of the late update. In
    // the last two frames the routine is over and only "late" is added.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame1", "late", "frame2", "late", "frame3", "late",
                                                     "late", "late"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    // Runs one ordinary frame first and drops its marker, so the log compared below holds a single
    // frame.
    world->Frame(0.02f);
    runner->log.clear();
    StartRoutine(runner, runner->AtEnd());
    world->Frame(0.02f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"late", "endofframe"}));
}

TEST_F(RoutineTest, WaitUntilResumesWhenThePredicateHolds) {
    StartRoutine(runner, runner->Until());
    Testing::WorldTest::Frames(3);
    EXPECT_EQ(Count("until"), 0u);
    runner->flag = true;
    world->Frame(0.02f);
    EXPECT_EQ(Count("until"), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineContinuesWhenItEnds) {
    StartRoutine(runner, runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    Testing::WorldTest::Frames(5);
    // Strips the late update markers, which depend on the number of frames, to leave only the
    // order of parent and child.
    runner->log.erase(std::remove(runner->log.begin(), runner->log.end(), "late"), runner->log.end());
    EXPECT_EQ(runner->log,
              (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));

    runner->log.clear();
    RoutineHandle h = StartRoutine(runner, runner->ParentOfImmediate());
    // The child ends without ever waiting, so the parent carries on within the same StartRoutine
    // call and its handle is already finished.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"immediate", "after-immediate"}));
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(RoutineTest, AwaitingAHandleContinuesWhenThatRoutineIsStopped) {
    auto* other = Make("other")->Add<Runner>();
    // Far longer than the test runs, so only the stop below can end this routine.
    RoutineHandle target = StartRoutine(other, other->Seconds(100.0f));
    struct Waiter {
        // The handle is copied into the coroutine, but log stays a reference and must outlive it;
        // the runner's own log does.
        static Routine Wait(RoutineHandle h, std::vector<std::string>& log) {
            co_await h;
            log.push_back("target-ended");
        }
    };
    StartRoutine(runner, Waiter::Wait(target, runner->log));
    world->Frame(0.02f);
    EXPECT_EQ(Count("target-ended"), 0u);
    StopRoutine(target);
    // No frame runs between the stop and this check: StopRoutine itself resumes whoever was
    // waiting.
    EXPECT_EQ(Count("target-ended"), 1u);
}

TEST_F(RoutineTest, StopEndsARoutineAndItsChild) {
    RoutineHandle h = StartRoutine(runner, runner->Parent());
    StopRoutine(h);
    // 0.2 s, twice the child's wait, so a child that outlived its parent would have logged by now.
    Testing::WorldTest::Frames(10);
    EXPECT_EQ(Count("child-end"), 0u);
    EXPECT_EQ(Count("parent-end"), 0u);
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationAndDestruction) {
    RoutineHandle a = StartRoutine(runner, runner->Seconds(0.05f));
    runner->sceneObject()->SetActive(false);
    EXPECT_FALSE(IsRunning(a));
    // Activating the object again doesn't bring the routine back, even after 0.1 s, twice its
    // wait.
    runner->sceneObject()->SetActive(true);
    Testing::WorldTest::Frames(5);
    EXPECT_EQ(Count("end"), 0u);

    RoutineHandle b = StartRoutine(runner, runner->Seconds(0.05f));
    world->DestroyImmediate(runner->sceneObject());
    EXPECT_FALSE(IsRunning(b));
    Testing::WorldTest::Frames(5);  // nothing resumes on the destroyed component
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    runner->sceneObject()->SetActive(false);
    EXPECT_FALSE(StartRoutine(runner, runner->Seconds(0.1f)));
    // Not even "begin" was logged: calling a routine function only creates it, and the body runs
    // once StartRoutine accepts it.
    EXPECT_TRUE(runner->log.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not active"));
}

TEST_F(RoutineTest, InvokeRunsLaterInScaledTimeAndIsCancellable) {
    int calls = 0;
    Invoke(
        runner, [&] { ++calls; }, 0.1f, "Tick");
    // Adds 100 where the other call adds 1, so a cancelled call that still ran would stand out in
    // the total.
    InvokeHandle cancelled = Invoke(
        runner, [&] { calls += 100; }, 0.1f);
    CancelInvoke(cancelled);
    EXPECT_TRUE(IsInvoking(runner, "Tick"));
    Time::SetTimeScale(0.0f);
    Testing::WorldTest::Frames(10);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1.0f);
    // Five frames of 0.02 s make up the whole 0.1 s, since the ten frames at time scale zero
    // counted for nothing.
    Testing::WorldTest::Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(IsInvoking(runner, "Tick"));

    Invoke(
        runner, [&] { ++calls; }, 0.1f);
    // Destroying only the component is enough to drop its pending call; the object stays.
    world->DestroyImmediate(runner);
    Testing::WorldTest::Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, InvokeRepeatingKeepsItsRate) {
    int calls = 0;
    // The first delay is zero and the calls then follow every 0.1 s, so a full second holds both
    // end points.
    InvokeRepeating(
        runner, [&] { ++calls; }, 0.0f, 0.1f, "Poll");
    Testing::WorldTest::Frames(50);  // 1 s
    EXPECT_EQ(calls, 11);            // at 0, 0.1, ..., 1.0
    CancelInvoke(runner, "Poll");
    Testing::WorldTest::Frames(50);
    EXPECT_EQ(calls, 11);
}

}  // namespace

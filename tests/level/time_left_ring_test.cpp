/*
 * Checks that TimeLeftRing turns a ThingMonitor's clock into the fill and colour of an image.
 * Build makes a level with one thing left and a ring that reads its monitor, and the tests step
 * the world and compare the fill with the time that has passed. The clock itself counts whole
 * seconds while the ring moves between them, so most checks relate the two.
 */
#include <gtest/gtest.h>

#include "core/thing_runtime_set.h"
#include "level/thing.h"
#include "level/thing_monitor.h"
#include "level/time_left_ring.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"
#include "support/world_fixture.h"

namespace {

using namespace Rampart;

// A ride level's clock with one thing left to clear, and its ring, at ten frames a second.
class TimeLeftRingTest : public Testing::WorldTest {
protected:
    static constexpr float k_Frame = 0.1f;
    const Platform::Color k_Gold{0.95f, 0.76f, 0.31f, 1.0f};

    // The pause flag is set before the level becomes active, so a paused level does not run even
    // for its first frame. Calling this again replaces the pointers, and the earlier objects stay
    // in the world.
    void Build(int levelTime, bool paused = false) {
        Platform::SceneObject* thing = Make("Thing");
        thing->SetActive(false);
        thing->Add<Thing>()->RuntimeSet = &things;
        thing->SetActive(true);
        Platform::SceneObject* level = Make("Level");
        level->SetActive(false);
        monitor = level->Add<ThingMonitor>();
        monitor->Set = &things;
        monitor->levelTime = levelTime;
        monitor->pause = paused;
        level->SetActive(true);
        Platform::SceneObject* o = Make("Ring");
        fill = o->Add<Platform::Image>();
        fill->color = k_Gold;
        ring = o->Add<TimeLeftRing>();
        ring->monitor = monitor;
        ring->fill = fill;
    }
    void RunUntil(float seconds) {
        while (Platform::Time::time() < seconds - k_Frame / 2)
            world->Frame(k_Frame);
    }

    ThingRuntimeSet things;
    ThingMonitor* monitor = nullptr;
    Platform::Image* fill = nullptr;
    TimeLeftRing* ring = nullptr;
};

TEST_F(TimeLeftRingTest, TheRingSweepsWithTheClockFromFullToEmpty) {
    Build(20);
    world->Frame(k_Frame);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << "full on the first frame";
    float previous = fill->fillAmount();
    while (!monitor->gameOver) {
        world->Frame(k_Frame);
        const float shown = fill->fillAmount();
        // The share left by whole seconds. With 5 of 20 counted it is 0.75, and the ring may be
        // anywhere from there down to 0.70, the share at the next tick.
        const float stepped = static_cast<float>(20 - monitor->totalSeconds) / 20.0f;
        // Never ahead of the number shown, never more than its next tick behind, never back up.
        ASSERT_LE(shown, stepped + 1e-5f) << "at " << Platform::Time::time();
        ASSERT_GE(shown, stepped - 1.0f / 20.0f - 1e-5f) << "at " << Platform::Time::time();
        ASSERT_LE(shown, previous + 1e-5f) << "at " << Platform::Time::time();
        previous = shown;
    }
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    RunUntil(25.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f) << "stays empty after the time is up";
}

TEST_F(TimeLeftRingTest, MidwayTheSweepIsSmoothBetweenTicks) {
    Build(20);
    RunUntil(10.55f);
    // The clock started in the first frame, so 10.4 s have run: between the tenth and eleventh tick.
    EXPECT_EQ(monitor->totalSeconds, 10);
    // That is 9.6 of 20 seconds left, a share of 0.48, where whole seconds would give 0.50.
    EXPECT_NEAR(fill->fillAmount(), (20.0f - 10.4f) / 20.0f, 1e-4f);
}

TEST_F(TimeLeftRingTest, APausedClockHoldsTheRingAndItsColourTurnsWhenTimeRunsLow) {
    Build(20, true);
    RunUntil(5.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    // Pause toggles, so the clock starts to run here, at about 5 s. At 14 s about 9 have run and
    // 11 are left; at 18 s about 13 have run and 7 are left, which is below the ten seconds where
    // the colour turns.
    monitor->Pause();
    RunUntil(14.0f);
    EXPECT_EQ(fill->color, k_Gold) << "more than ten seconds left";
    RunUntil(18.0f);
    EXPECT_GT(fill->fillAmount(), 0.0f);
    EXPECT_EQ(fill->color, ring->lowColor) << "under ten seconds left";
}

TEST_F(TimeLeftRingTest, LevelsWithoutTimeShowAnEmptyRing) {
    // A length of 0 or less has no share to work out, as it would divide by 0 or turn negative, so
    // the ring has to read as empty.
    for (int levelTime : {0, -5}) {
        SCOPED_TRACE(levelTime);
        Build(levelTime);
        Frames(3, k_Frame);
        EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
        EXPECT_EQ(ring->TimeLeftShare(), 0.0f);
    }
    // A ring without a monitor also reports 0 instead of reading through the null pointer.
    ring->monitor = nullptr;
    EXPECT_EQ(ring->TimeLeftShare(), 0.0f);
}

}  // namespace

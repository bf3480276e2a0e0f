/*
 * Plays ThingMonitor and CountDown at ten frames a second and checks the texts they show and the
 * events they raise. Build fills two runtime sets with things and stars, then activates a monitor
 * that counts them and runs the level's clock; listeners note the time of each event, so a list's
 * size is also the number of times it was raised. Tests change the counts by switching objects off
 * and on, and RunUntil moves the clock while gathering each new time text. The count-down test is
 * separate and runs a few start counts through to the race.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stars_runtime_set.h"
#include "core/thing_runtime_set.h"
#include "level/count_down.h"
#include "level/race_score_link.h"
#include "level/star.h"
#include "level/thing.h"
#include "level/thing_monitor.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace {

using namespace Rampart;

// A ride level's clock and counters over a few things and stars, played at ten frames a second.
class ThingMonitorTest : public Testing::WorldTest {
protected:
    static constexpr float k_Frame = 0.1f;

    void Build(int levelTime, int things, int starsPlaced = 0) {
        for (int i = 0; i < things; ++i)
            thingObjects.push_back(Member<Thing>("thing", i));
        for (int i = 0; i < starsPlaced; ++i)
            starObjects.push_back(Member<Star>("star", i));
        Platform::SceneObject* o = Make("Level");
        // Kept inactive until every field is set, so that the monitor does not start without its
        // sets, texts or level time. The things and stars were made earlier and are already
        // counted on its first frame.
        o->SetActive(false);
        monitor = o->Add<ThingMonitor>();
        monitor->Set = &thingSet;
        monitor->StarSet = &starSet;
        monitor->levelTime = levelTime;
        monitor->CheckpointsText = Make("Things")->Add<Platform::Text>();
        monitor->StarsText = Make("Stars")->Add<Platform::Text>();
        monitor->TimeText = timeText = Make("Time")->Add<Platform::Text>();
        monitor->AllDead.AddListener([this] { allDeadAt.push_back(Platform::Time::time()); });
        monitor->timeCompleted.AddListener([this] { timeUpAt.push_back(Platform::Time::time()); });
        o->SetActive(true);
    }
    template <class T>
    Platform::SceneObject* Member(const char* kind, int i) {
        Platform::SceneObject* o = Make(std::string(kind) + std::to_string(i));
        // A member joins its set on becoming active and leaves it when switched off, so RuntimeSet
        // must be filled in before it is activated.
        o->SetActive(false);
        if constexpr (std::is_same_v<T, Thing>)
            o->Add<Thing>()->RuntimeSet = &thingSet;
        else
            o->Add<Star>()->RuntimeSet = &starSet;
        o->SetActive(true);
        return o;
    }
    // Runs until the scaled clock reaches `seconds`, noting every new time text.
    void RunUntil(float seconds) {
        // Summed steps of 0.1 are not exact, so the loop stops within half a frame of the target:
        // RunUntil(0.5f) ends once the time passes 0.45, after five frames. Time given is
        // absolute, not a duration, and the loop would never end at time scale 0.
        while (Platform::Time::time() < seconds - k_Frame / 2) {
            world->Frame(k_Frame);
            if (timeTexts.empty() || timeTexts.back() != timeText->text) timeTexts.push_back(timeText->text);
        }
    }
    std::string Text(const Platform::Ref<Platform::Text>& t) const { return t->text; }

    ThingRuntimeSet thingSet;
    StarsRuntimeSet starSet;
    std::vector<Platform::SceneObject*> thingObjects, starObjects;
    ThingMonitor* monitor = nullptr;
    Platform::Text* timeText = nullptr;
    std::vector<std::string> timeTexts;
    std::vector<float> allDeadAt, timeUpAt;
};

TEST_F(ThingMonitorTest, TheClockCountsDownEachSecondAndFailsOnceWhenThingsRemain) {
    Build(60, 2);
    RunUntil(0.5f);
    EXPECT_EQ(Text(monitor->CheckpointsText), "2") << "the first frame shows the counts";
    EXPECT_EQ(Text(monitor->StarsText), "0");
    RunUntil(70.0f);
    // The text is empty until the first tick, and that tick already shows 59, so the full 60 never
    // appears. With 59 down to 0 this makes 61 entries.
    std::vector<std::string> expected{""};
    for (int left = 59; left >= 0; --left)
        expected.push_back("0m " + std::to_string(left) + "s ");
    EXPECT_EQ(timeTexts, expected);
    ASSERT_EQ(timeUpAt.size(), 1u);
    // The clock starts in the first frame, at 0.1 s, and so ends at 60.1 s.
    EXPECT_NEAR(timeUpAt[0], 60.0f + k_Frame, k_Frame / 2) << "60 s after the first frame";
    EXPECT_TRUE(monitor->gameOver);
    EXPECT_EQ(monitor->totalSeconds, 60) << "the clock does not run past the end";
    EXPECT_TRUE(allDeadAt.empty());
}

TEST_F(ThingMonitorTest, ClearingTheLastThingRaisesAllDeadOnceAndTheTimeThenEndsQuietly) {
    Build(60, 2);
    RunUntil(20.0f);
    thingObjects[0]->SetActive(false);
    RunUntil(45.0f);
    EXPECT_TRUE(allDeadAt.empty());
    thingObjects[1]->SetActive(false);
    // One frame is enough, as the count is read every frame and not just on the one-second tick.
    world->Frame(k_Frame);
    ASSERT_EQ(allDeadAt.size(), 1u) << "raised in the frame the count reaches 0";
    EXPECT_EQ(Text(monitor->CheckpointsText), "0");
    RunUntil(75.0f);
    EXPECT_EQ(allDeadAt.size(), 1u) << "once per arrival at zero, not every frame";
    // The clock still runs to its full 60 seconds after the last thing is cleared, but
    // timeCompleted is held back.
    EXPECT_TRUE(timeUpAt.empty()) << "no thing remains when the time runs out";
    EXPECT_EQ(monitor->totalSeconds, 60);
}

TEST_F(ThingMonitorTest, APausedClockHoldsItsDisplayAndRunsOutThatMuchLater) {
    Build(60, 1);
    RunUntil(30.05f);
    // Pause is a toggle: this call stops the clock and the second one lets it go on.
    monitor->Pause();
    const std::string held = timeText->text;
    RunUntil(40.05f);
    EXPECT_EQ(timeText->text, held);
    monitor->Pause();
    RunUntil(69.0f);
    EXPECT_TRUE(timeUpAt.empty());
    RunUntil(72.0f);
    ASSERT_EQ(timeUpAt.size(), 1u);
    // Without the pause the time would be up at about 60.1 s; ten seconds of standing still move
    // that to about 70.1 s. Being polled once a second, the end can come up to a second later,
    // which sets the upper bound.
    EXPECT_GE(timeUpAt[0], 69.9f);
    EXPECT_LE(timeUpAt[0], 71.1f) << "ten seconds late, to within the one-second poll";
}

TEST_F(ThingMonitorTest, AThingClearedAfterTheTimeIsUpRaisesNothing) {
    Build(5, 1);
    RunUntil(6.0f);
    ASSERT_EQ(timeUpAt.size(), 1u);
    // The level of 5 seconds ended at about 5.1 s, so this thing is cleared too late to count as a
    // success.
    thingObjects[0]->SetActive(false);
    RunUntil(8.0f);
    EXPECT_TRUE(allDeadAt.empty());
    EXPECT_EQ(Text(monitor->CheckpointsText), "0") << "the count still follows";
}

TEST_F(ThingMonitorTest, TimeTextsForLevelsOfOtherLengths) {
    struct Case {
        int levelTime;
        std::string afterOneSecond;
        bool over;
    };
    for (const Case& c : {Case{90, "1m 29s ", false}, Case{0, "0m -1s ", true}, Case{61, "1m 0s ", false}}) {
        SCOPED_TRACE(c.levelTime);
        std::string shown;
        // One second into a level of 90 leaves 89 = 1 * 60 + 29. For a level of 0 it leaves -1,
        // where integer division gives 0 minutes and a remainder of -1, so the sign shows on the
        // seconds.
        ThingMonitor::FormatTimeLeft(c.levelTime - 1, shown);
        EXPECT_EQ(shown, c.afterOneSecond);
    }
    Build(0, 1);
    RunUntil(1.5f);
    EXPECT_EQ(timeText->text, "0m -1s ");
    EXPECT_EQ(timeUpAt.size(), 1u) << "a level of no time is up after its first second";
}

TEST_F(ThingMonitorTest, AnEmptySetIsAllDeadOnTheFirstFrame) {
    Build(60, 0);
    // Two frames, to show that the event comes once for a count that was 0 from the start and
    // stays there.
    world->Frame(k_Frame);
    world->Frame(k_Frame);
    EXPECT_EQ(allDeadAt.size(), 1u);
}

TEST_F(ThingMonitorTest, TheStarCountFollowsStarsSwitchedOffAndOn) {
    Build(60, 1, 3);
    world->Frame(k_Frame);
    EXPECT_EQ(Text(monitor->StarsText), "3");
    starObjects[1]->SetActive(false);
    world->Frame(k_Frame);
    EXPECT_EQ(Text(monitor->StarsText), "2");
    EXPECT_EQ(starSet.Items.size(), 2u);
    starObjects[1]->SetActive(true);
    world->Frame(k_Frame);
    EXPECT_EQ(Text(monitor->StarsText), "3");
}

// The race's score keeper as a thing sees it.
class ScoreKeeper : public Platform::Component, public IRaceScore {
public:
    void AddScore(int points) override { score += points; }
    int score = 0;
};

TEST_F(ThingMonitorTest, AClearedThingScoresDuringARaceOnly) {
    Build(60, 2);
    thingObjects[0]->SetActive(false);
    EXPECT_FALSE(Platform::Log::Contains("SCORE ADDED")) << "no race: no score";
    auto* keeper = Make("Race")->Add<ScoreKeeper>();
    RaceScoreLink::Register(keeper);
    thingObjects[1]->SetActive(false);
    // One point for the second thing alone; the first was cleared before the keeper was registered
    // and is not made up for.
    EXPECT_EQ(keeper->score, 1);
    EXPECT_TRUE(Platform::Log::Contains("SCORE ADDED"));
    // The keeper is taken out before the world destroys it, or the link would carry a dead pointer
    // into later tests.
    RaceScoreLink::Unregister(keeper);
}

class CountDownTest : public Testing::WorldTest {};

TEST_F(CountDownTest, CountsDownOneSecondEachThenStartsTheRace) {
    struct Case {
        int from;
        std::vector<std::string> shown;
        float startsAt;
    };
    // A count from n shows n down to 1 and then the go text, each for a second, so the race starts
    // after n + 1 seconds: 4 for a count of 3, and 1 for a count of 0.
    for (const Case& c : {Case{3, {"3", "2", "1", CountDown::k_GoText}, 4.0f},
                          Case{1, {"1", CountDown::k_GoText}, 2.0f}, Case{0, {CountDown::k_GoText}, 1.0f}}) {
        SCOPED_TRACE(c.from);
        Platform::SceneObject* label = Make("Count");
        auto* text = label->Add<Platform::Text>();
        auto* count = Make("Level")->Add<CountDown>();
        count->CountDownTime = c.from;
        count->CountingText = text;
        std::vector<std::string> shown;
        float startedAt = -1.0f;
        const float begin = Platform::Time::time();
        count->RaceStart.AddListener([&] { startedAt = Platform::Time::time() - begin; });
        count->StartCounting();
        // The negative start time means not started yet. Sixty frames are 6 s, more than the
        // longest case needs, so a race that never starts ends the loop and fails the checks
        // below.
        for (int i = 0; i < 60 && startedAt < 0.0f; ++i) {
            // Reading before stepping the frame catches the text that StartCounting puts up at
            // once.
            if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
            world->Frame(0.1f);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_NEAR(startedAt, c.startsAt, 0.11f);
        EXPECT_FALSE(label->activeSelf()) << "the count's label goes once the race starts";
        EXPECT_EQ(count->CountDownTime, 0) << "used up in place";
        // The cases share one world, so each clears away its objects before the next makes new
        // ones of the same names.
        world->DestroyImmediate(label);
        world->DestroyImmediate(count->sceneObject());
    }
}

}  // namespace

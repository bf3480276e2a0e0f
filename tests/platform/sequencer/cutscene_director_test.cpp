/*
 * Steps a CutsceneDirector frame by frame and compares its play state, time and graph life cycle
 * with what a recording track wrote down. The fixture puts one director in a test world and gives
 * it a cutscene asset that points at a track owned by the fixture. A test adds its clips first,
 * because the graph is built from them by Play or Evaluate, then moves time with Frames and reads
 * the track's log. Clearing that log between phases lets an expectation cover one phase alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/light.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/sequencer/cutscene_director.h"
#include "platform/sequencer/recording_track.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

using Hooks = std::vector<std::string>;

class DirectorTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Log::SetEchoToStderr(false);
        cutscene.tracks.emplace_back(&track);
        auto* o = Make("Director");
        director = o->Add<CutsceneDirector>();
        // Off, so that a test decides when the graph is built; the first test runs a frame before
        // Play and expects no hooks from it.
        director->playOnAwake = false;
        director->cutscene = &cutscene;
        lamp = Make("Lamp")->Add<Light>();
    }
    // Needs at least one evaluated frame, since back() on an empty vector is undefined; step the
    // director before calling this.
    const Testing::RecordingLog::Frame& Last() const { return track.log.frames.back(); }

    // A quarter second is exact in binary floating point, so sums of steps can be compared for
    // equality without drift.
    static constexpr float k_Frame = 0.25f;
    CutsceneAsset cutscene;
    Testing::RecordingTrack track;
    Testing::RecordingTrack other;  // a second track, for the tests that need one
    CutsceneDirector* director = nullptr;
    Light* lamp = nullptr;
};

TEST_F(DirectorTest, PlaysFromTheStartPausesResumesAndStops) {
    // The first clip covers 0 to 2 and the second 1 to 2, so the duration is 2 and the two overlap
    // during the last second.
    track.AddClip(0, 2);
    track.AddClip(1, 1);
    Frames(1, k_Frame);
    EXPECT_TRUE(track.log.hooks.empty()) << "nothing is built before Play";
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);

    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_EQ(track.log.hooks, (Hooks{"clip start", "clip start", "mixer start"}));
    Frames(1, k_Frame);
    ASSERT_EQ(track.log.frames.size(), 1u);
    EXPECT_DOUBLE_EQ(Last().time, 0.0) << "the first frame shows the start";
    // The frame before showed 0, so five steps of 0.25 reach 1.25. That is a quarter of the way
    // through the overlap from 1 to 2: the outgoing clip weighs 0.75, the incoming one 0.25, and
    // the second clip's local time is 1.25 - 1 = 0.25.
    Frames(5, k_Frame);
    EXPECT_DOUBLE_EQ(Last().time, 1.25);
    EXPECT_EQ(Last().weights, (std::vector<float>{0.75f, 0.25f})) << "overlapping clips cross-fade";
    EXPECT_DOUBLE_EQ(Last().localTimes[1], 0.25);

    director->Pause();
    Frames(3, k_Frame);
    EXPECT_DOUBLE_EQ(director->time(), 1.25) << "paused time stands";
    // One frame at the start plus five steps make six; the three paused frames add none.
    EXPECT_EQ(track.log.frames.size(), 6u) << "and nothing is evaluated";
    director->Play();  // from paused: resumes
    // Resuming advances on the very next frame, from 1.25 to 1.5, whereas the first frame after a
    // fresh start shows the start time without advancing.
    Frames(1, k_Frame);
    EXPECT_DOUBLE_EQ(Last().time, 1.5);

    track.log.hooks.clear();
    director->Stop();
    // Teardown runs in two passes, every stop before any destroy, and in each pass the mixer goes
    // before its clips. Starting runs the other way, clips before mixer.
    EXPECT_EQ(track.log.hooks, (Hooks{"mixer stop", "clip stop", "clip stop", "mixer destroy", "clip destroy",
                                      "clip destroy"}));
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_FALSE(director->isGraphBuilt());
}

TEST_F(DirectorTest, EvaluatingAStoppedDirectorShowsOneFrameWithAStartedGraph) {
    track.AddClip(0, 2);
    director->SetTime(1.5);
    // Evaluate builds and starts the graph by itself, yet the state stays Stopped, so later frames
    // leave the time alone.
    director->Evaluate();
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(track.log.hooks, (Hooks{"clip start", "mixer start"}));
    ASSERT_EQ(track.log.frames.size(), 1u);
    EXPECT_DOUBLE_EQ(Last().time, 1.5);
    Frames(2, k_Frame);
    EXPECT_EQ(track.log.frames.size(), 1u) << "a stopped director does not move";
    director->Play();
    // Still the two start hooks from Evaluate: Play takes over the existing graph, and a rebuild
    // would have added more.
    EXPECT_EQ(track.log.hooks.size(), 2u) << "the graph was already started";
    Frames(1, k_Frame);
    EXPECT_DOUBLE_EQ(Last().time, 1.5) << "play goes on from the time set";
    track.log.hooks.clear();
    director->Stop();
    EXPECT_EQ(track.log.hooks, (Hooks{"mixer stop", "clip stop", "mixer destroy", "clip destroy"}));
}

TEST_F(DirectorTest, WrapModesAtTheEnd) {
    track.AddClip(0, 1);
    struct Case {
        DirectorWrapMode mode;
        double timeAfter;
        PlayState state;
        float lastWeight;
    } cases[] = {
        {DirectorWrapMode::Hold, 1.0, PlayState::Playing, 1.0f},
        {DirectorWrapMode::Loop, 0.25, PlayState::Playing, 1.0f},
        {DirectorWrapMode::None, 0.0, PlayState::Stopped, 1.0f},
    };
    // The cases share one director, so each ends with Stop to bring time back to 0 for the next.
    // In the None case the director has already stopped by then, and Stop is called on it once
    // more.
    for (const Case& c : cases) {
        // Assigning in place keeps the log at the same address, so the pointers that the clips
        // hold to it stay valid.
        track.log = {};
        director->extrapolationMode = c.mode;
        director->Play();
        // The steps run to 1.25, a quarter second past the end of the one-second clip. Hold stays
        // at 1.0, Loop wraps to 1.25 - 1 = 0.25, and None stops and returns to 0.
        Frames(6, k_Frame);  // start, 0.25, 0.5, 0.75, 1.0, 1.25
        EXPECT_DOUBLE_EQ(director->time(), c.timeAfter) << static_cast<int>(c.mode);
        EXPECT_EQ(director->state(), c.state) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(Last().weights[0], c.lastWeight) << "the last frame shows the clip";
        director->Stop();
    }
}

TEST_F(DirectorTest, FollowsScaledOrUnscaledTime) {
    track.AddClip(0, 10);
    Time::SetTimeScale(0.5f);
    director->Play();
    // The first frame shows the start, so two steps count: 2 x 0.25 x 0.5 = 0.25 in scaled time.
    // The unscaled run below takes the same steps at full length and reaches 0.5.
    Frames(3, k_Frame);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    director->Stop();
    director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    director->Play();
    Frames(3, k_Frame);
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    director->Stop();
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    director->Play();
    Frames(3, k_Frame);
    // Three frames from each of the two earlier runs; the manual run adds none until Evaluate is
    // called.
    EXPECT_EQ(track.log.frames.size(), 6u) << "a manual director moves only when told";
    director->SetTime(4);
    director->Evaluate();
    EXPECT_DOUBLE_EQ(Last().time, 4.0);
}

TEST_F(DirectorTest, BindingsAndExposedReferencesResolveWhenTheGraphIsBuilt) {
    Testing::RecordingClip& clip = track.AddClip(0, 5);
    clip.light.exposedName = "Key Light";
    track.AddClip(0, 5).light.exposedName = "Missing";
    // A scene object is bound as the track's kind of object: the light on it.
    director->SetGenericBinding(&track, lamp->sceneObject());
    director->SetReferenceValue("Key Light", lamp->sceneObject());
    director->Play();
    Frames(1, k_Frame);
    EXPECT_EQ(Last().bound, lamp);
    auto* mixer = director->GetMixer(&track);
    ASSERT_NE(mixer, nullptr);

    // Rebinding a built graph takes effect at once; a binding of the wrong kind gives nothing.
    director->SetGenericBinding(&track, Make("Empty"));
    Frames(1, k_Frame);
    EXPECT_EQ(Last().bound, nullptr);
    director->Stop();
    // Cleared here so that the warning looked for must come from the graph that the next Play
    // builds.
    Log::Clear();
    director->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is bound to Empty, which is no Platform::Light"));
}

TEST_F(DirectorTest, ExposedReferencesAreResolvedIntoTheClipBehaviours) {
    track.AddClip(0, 5).light.exposedName = "Key Light";
    track.AddClip(0, 5).light.exposedName = "Nobody";
    director->exposedReferences.push_back({"Key Light", Ref<Object>(lamp)});
    // The behaviours are made directly, without playing, with the director passed in to look up
    // the names. A name with no entry resolves to null and the behaviour is still created.
    auto first = track.CreateClipBehaviour(0, {}, *director);
    auto second = track.CreateClipBehaviour(1, {}, *director);
    EXPECT_EQ(static_cast<Testing::RecordingBehaviour&>(*first).resolved.Get(), lamp);
    EXPECT_EQ(static_cast<Testing::RecordingBehaviour&>(*second).resolved.Get(), nullptr);
    world->DestroyImmediate(lamp->sceneObject());
    EXPECT_EQ(director->GetReferenceValue("Key Light"), nullptr) << "a destroyed object counts as absent";
}

TEST_F(DirectorTest, AFailingTrackIsLoggedAndTheOthersGoOn) {
    other.name = "Other";
    other.AddClip(0, 5);
    track.name = "Broken";
    track.AddClip(0, 5);
    // The broken track comes first in the list, so the other one is reached only if evaluation
    // goes on after the exception.
    cutscene.tracks.emplace_back(&other);
    director->Play();
    // The switch clears itself as it throws, so the first of the two frames fails and the second
    // is recorded: one frame for this track, two for the other.
    track.log.throwNext = true;
    Frames(2, k_Frame);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "recording failed (track \"Broken\")"));
    EXPECT_EQ(other.log.frames.size(), 2u);
    EXPECT_EQ(track.log.frames.size(), 1u);
}

TEST_F(DirectorTest, StopAskedForDuringEvaluationWaitsForTheEvaluationToEnd) {
    // A mixer stopping its own director must not tear the graph down under the tracks that are
    // still to be evaluated in that frame.
    Testing::RecordingTrack& later = other;
    later.AddClip(0, 5);
    track.AddClip(0, 5);
    cutscene.tracks.emplace_back(&later);
    int stops = 0;
    director->stopped.Subscribe([&](CutsceneDirector&) { ++stops; });
    director->Play();
    Frames(1, k_Frame);
    // On the next frame the first track's mixer calls Stop from inside ProcessFrame. The later
    // track still has to record its second frame, and only after that may the graph go, with the
    // stopped event raised once.
    track.log.stopDirectorNext = true;
    Frames(1, k_Frame);
    EXPECT_EQ(later.log.frames.size(), 2u);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_FALSE(director->isGraphBuilt());
}

}  // namespace

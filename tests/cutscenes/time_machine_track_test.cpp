/*
 * Plays time machine clips on a real director and checks where its clock ends up. A clip can mark
 * a spot, jump to a marker or a time, or pause; conditions decide whether a jump happens. Each
 * test adds its clips first and then calls Play, which starts the director when needed and steps
 * it a fixed number of frames. Since the first frame is at time 0, frame n without jumps is at (n
 * - 1) * 0.25.
 */
#include <gtest/gtest.h>

#include "cutscenes/time_machine_track.h"
#include "platform/scene/log.h"
#include "platform/sequencer/cutscene_director.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::PlayState;

namespace {

// A director playing one time machine track at four frames a second.
class TimeMachineTest : public Testing::WorldTest {
protected:
    // A quarter is exact in binary, so the times add up without error and can be compared for
    // equality.
    static constexpr float k_Frame = 0.25f;

    void SetUp() override {
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        cutscene.tracks.emplace_back(&track);
        director = Make("Director")->Add<Platform::CutsceneDirector>();
        director->playOnAwake = false;
        director->cutscene = &cutscene;
    }
    // The default duration spans two frames, so a clip is met even when play does not land on its
    // start.
    TimeMachineClip& Add(TimeMachineAction action, double start, double duration = 0.5) {
        TimeMachineClip& c = track.clips.emplace_back();
        c.action = action;
        c.start = start;
        c.duration = duration;
        return c;
    }
    TimeMachineClip& Marker(const char* label, double start) {
        TimeMachineClip& c = Add(TimeMachineAction::Marker, start);
        c.markerLabel = label;
        return c;
    }
    TimeMachineClip& JumpTo(const char* label, double start) {
        TimeMachineClip& c = Add(TimeMachineAction::JumpToMarker, start);
        c.markerToJumpTo = label;
        return c;
    }
    // Plays n frames and returns the director's time after them.
    double Play(int frames) {
        // Only a stopped director is started, so a second call carries on from the current time
        // and a paused one stays paused.
        if (director->state() == PlayState::Stopped) director->Play();
        Frames(frames, k_Frame);
        return director->time();
    }

    Platform::CutsceneAsset cutscene;
    TimeMachineTrack track;
    Platform::CutsceneDirector* director = nullptr;
};

TEST_F(TimeMachineTest, AJumpBackToAMarkerLoopsTheStretchBetweenThem) {
    Marker("loop", 1.0);
    JumpTo("loop", 2.0);
    Add(TimeMachineAction::Marker, 0, 6);  // keeps the cutscene long
    // start, 0.25, ... 2.0 (jump to 1.0), 1.25, ... 2.0 (jump) ...
    EXPECT_DOUBLE_EQ(Play(9), 1.0);
    // Three frames on from 1.0; the next one reaches 2.0 and is sent back within the same frame.
    EXPECT_DOUBLE_EQ(Play(3), 1.75);
    EXPECT_DOUBLE_EQ(Play(1), 1.0) << "it keeps looping while the condition holds";
}

TEST_F(TimeMachineTest, JumpsGoToTheFirstMarkerOfALabelInClipOrder) {
    Marker("spot", 3.0);
    Marker("spot", 1.0);  // earlier in time but later in clip order
    JumpTo("spot", 0.0);
    Add(TimeMachineAction::Marker, 0, 6);
    EXPECT_DOUBLE_EQ(Play(1), 3.0);
    // Playing also rewrites the clips' display names: a symbol for the action, then the label or
    // time. U+FE0E asks for the arrow as plain text, not as an emoji.
    EXPECT_EQ(track.clips[0].displayName, "\u25CF spot");
    EXPECT_EQ(track.clips[2].displayName, "\u21A9\uFE0E  spot");
}

TEST_F(TimeMachineTest, ConditionsGateJumpsButNotPauses) {
    JumpTo("nowhere", 0.0).condition = TimeMachineCondition::Never;
    TimeMachineClip& back = Add(TimeMachineAction::JumpToTime, 1.0);
    back.timeToJumpTo = 5.5f;
    back.condition = TimeMachineCondition::Never;
    Add(TimeMachineAction::Pause, 1.5).condition = TimeMachineCondition::Never;
    Add(TimeMachineAction::JumpToTime, 3.0).timeToJumpTo = 0.25f;
    // Frame 7 is at 1.5, where the pause clip starts. Neither blocked jump has moved the clock,
    // and the jump at 3.0 is not reached.
    EXPECT_DOUBLE_EQ(Play(7), 1.5);
    EXPECT_EQ(director->state(), PlayState::Paused) << "a pause clip pauses whatever its condition";
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Info, "Pause"));
    EXPECT_FALSE(Platform::Log::Contains(Platform::LogLevel::Error, "nowhere"))
        << "a jump that never runs looks nothing up";
    EXPECT_EQ(track.clips[1].displayName, "\u21A9 5.5");
    EXPECT_EQ(track.clips[2].displayName, "||");
}

TEST_F(TimeMachineTest, JumpingToAMarkerNobodySetIsAnErrorInThatFrame) {
    JumpTo("missing", 1.0);
    Add(TimeMachineAction::Marker, 0, 4);
    // Six frames end at 1.25, one past the frame at 1.0 that first meets the jump.
    Play(6);
    EXPECT_TRUE(
        Platform::Log::Contains(Platform::LogLevel::Error, "The given key 'missing' was not present"));
    EXPECT_EQ(director->state(), PlayState::Playing);
    // 1.25 + 4 * 0.25 = 2.25, so the failed jump has cost no time.
    EXPECT_DOUBLE_EQ(Play(4), 2.25) << "play goes on";
}

}  // namespace

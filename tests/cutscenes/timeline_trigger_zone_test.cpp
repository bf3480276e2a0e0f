/*
 * Checks a trigger zone that plays a cutscene when one chosen object enters and announces its
 * start and its end. The tests call OnTriggerEnter directly, so no physics contact is needed, and
 * then step frames of 0.02 s to reach the end. Listeners on the zone's two events do the counting.
 */
#include <gtest/gtest.h>

#include "cutscenes/timeline_trigger_zone.h"
#include "platform/physics/box_collider.h"
#include "platform/sequencer/cutscene_director.h"
#include "platform/sequencer/recording_track.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::PlayState;

namespace {

// A zone wired to a director playing a 2 s cutscene; the zone's events are counted.
class TriggerZoneTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // This clip is what makes the cutscene 2 s long, and the frame counts below depend on it.
        track.AddClip(0, 2);
        cutscene.tracks.emplace_back(&track);
        director = Make("Director")->Add<Platform::CutsceneDirector>();
        director->playOnAwake = false;
        director->cutscene = &cutscene;
        rider = Make("Rider")->Add<Platform::BoxCollider>();
        stranger = Make("Stranger")->Add<Platform::BoxCollider>();
        zone = Make("Zone")->Add<TimelineTriggerZone>();
        zone->triggeringObject = rider->sceneObject();
        zone->director = director;
        zone->OnDirectorPlay.AddListener([this] { ++plays; });
        zone->OnDirectorFinish.AddListener([this] { ++finishes; });
    }

    Platform::CutsceneAsset cutscene;
    Testing::RecordingTrack track;
    Platform::CutsceneDirector* director = nullptr;
    Platform::BoxCollider *rider = nullptr, *stranger = nullptr;
    TimelineTriggerZone* zone = nullptr;
    int plays = 0, finishes = 0;
};

TEST_F(TriggerZoneTest, OnlyTheTriggeringObjectStartsTheCutsceneAndItsEndIsAnnounced) {
    zone->OnTriggerEnter(*stranger);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    zone->OnTriggerEnter(*rider);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // 99 * 0.02 = 1.98 s, just short of the end; two more frames make 2.02 s.
    Frames(99, 0.02f);
    EXPECT_EQ(finishes, 0);
    Frames(2, 0.02f);
    EXPECT_EQ(finishes, 1) << "the director's duration after the start";
    zone->OnTriggerEnter(*rider);
    EXPECT_EQ(plays, 1) << "a Once zone triggers once";
}

TEST_F(TriggerZoneTest, AnEverytimeZoneRestartsItsCutsceneOnEachEntry) {
    zone->triggerType = TriggerType::Everytime;
    zone->OnTriggerEnter(*rider);
    Frames(50, 0.02f);
    // The frame that starts play stays at 0, so 50 frames advance the clock 49 times: 49 * 0.02 =
    // 0.98.
    EXPECT_NEAR(director->time(), 0.98, 1e-6);
    zone->OnTriggerEnter(*rider);
    EXPECT_EQ(plays, 2);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    // Now 110 frames, or 2.2 s, after the first entry but only 1.2 s after the second, so an end
    // still pending from the first would have fired.
    Frames(60, 0.02f);
    EXPECT_EQ(finishes, 0) << "the first entry's end no longer counts";
    // 105 frames, or 2.1 s, after the second entry: its own end has come, once.
    Frames(45, 0.02f);
    EXPECT_EQ(finishes, 1);
}

}  // namespace

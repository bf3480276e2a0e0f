/*
 * Takes a cutscene from JSON text to a playing scene and checks what arrives at each stage. SetUp
 * writes a small, complete set of content that both tests start from. The first test validates it,
 * loads the cutscene asset and reads its fields, then loads the scene and plays it until the clip
 * acts on an audio source. The second adds two faulty assets and checks the wording of the
 * problems that validation reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "cutscenes/audio_snapshot_track.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content_fixture.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/sequencer/cutscene_director.h"

using namespace Platform;

namespace {

// A cutscene written as content: a mixer, a track whose clip names one of the mixer's snapshots,
// the cutscene asset and a scene whose director binds and names its objects.
class CutsceneContentTest : public Testing::ContentTest {
protected:
    void SetUp() override {
        // The base version has to be called by hand, since this override replaces it.
        ContentTest::SetUp();
        Log::SetEchoToStderr(false);
        Write("build.json", R"({"scenes": ["Intro"]})");
        Write("assets/audio/mixer.json", R"({"type": "Platform::AudioMixer",
            "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
            "snapshots": [{"name": "Ride"}, {"name": "Calm", "volumes": [{"group": "Music", "volume": -12}]}]})");
        // A clip is an asset and can't point into a scene, so it asks for its source by the
        // exposed name "Band"; the director's exposedReferences tie that name to an object. The
        // part after # picks one snapshot inside the mixer asset.
        Write("assets/cut/music.json", R"({"type": "Rampart::AudioSnapshotTrack", "name": "Music", "clips": [
            {"start": 1, "duration": 4, "blendIn": 0.5, "audioSource": {"exposedName": "Band"},
             "template": {"snapshot": {"asset": "audio/mixer#Calm"}, "volume": 0.6}}]})");
        Write("assets/cut/intro.json",
              R"({"type": "Platform::CutsceneAsset", "tracks": [{"asset": "cut/music"}]})");
        Write("scenes/Intro.json", R"({"objects": [
            {"name": "Band", "components": [{"type": "Platform::AudioSource", "playOnCreate": false}]},
            {"name": "Director", "components": [{"type": "Platform::CutsceneDirector",
              "cutscene": {"asset": "cut/intro"}, "playOnAwake": false, "extrapolationMode": "Hold",
              "exposedReferences": [{"name": "Band", "value": {"object": "Band", "component": "Platform::AudioSource"}}]}]}]})");
    }
};

TEST_F(CutsceneContentTest, ACutsceneReadsFromContentAndPlays) {
    // Run first, so a fault in the content shows up here and not as a puzzling failure further
    // down.
    EXPECT_TRUE(ValidateContent(*world, false).problems.empty());
    auto* cutscene = world->System<AssetLibrary>().Load<CutsceneAsset>("cut/intro");
    ASSERT_NE(cutscene, nullptr);
    ASSERT_EQ(cutscene->tracks.size(), 1u);
    auto* track = dynamic_cast<Rampart::AudioSnapshotTrack*>(cutscene->tracks[0].Get());
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->clips.size(), 1u);
    const Rampart::AudioSnapshotClip& clip = track->clips[0];
    EXPECT_DOUBLE_EQ(clip.start, 1.0);
    // The end is start plus duration, 1 + 4. This is the sole clip, so the cutscene lasts 5
    // seconds too.
    EXPECT_DOUBLE_EQ(clip.end(), 5.0);
    EXPECT_EQ(clip.audioSource.exposedName, "Band");
    ASSERT_NE(clip.templateBehaviour.snapshot.Get(), nullptr);
    EXPECT_EQ(clip.templateBehaviour.snapshot->name(), "Calm");
    EXPECT_DOUBLE_EQ(cutscene->duration(), 5.0);

    world->System<SceneManager>().LoadScene("Intro");
    world->Frame(0.5f);
    auto* director = world->FindFirst<CutsceneDirector>();
    auto* band = world->FindFirst<AudioSource>();
    ASSERT_TRUE(director && band);
    // The clip runs from 1 to 5 and its blend-in is over at 1.5. Time 3, even with the next
    // half-second frame added, falls where the clip has its full weight, so the volume is the
    // whole 0.6.
    director->SetTime(3.0);
    director->Play();
    world->Frame(0.5f);
    EXPECT_FLOAT_EQ(band->volume, 0.6f) << "the clip reached the source through its exposed name";
    auto* mixer = world->System<AssetLibrary>().Load<AudioMixer>("audio/mixer");
    // Ride lists no volumes, so -12 can only have come from Calm.
    EXPECT_FLOAT_EQ(mixer->SnapshotVolume(1), -12.0f);
}

TEST_F(CutsceneContentTest, ContentNamingAPartThatIsNotThereIsAClearProblem) {
    // Neither this asset nor the next is named by the cutscene or the scene, yet validation must
    // find both.
    Write("assets/cut/broken.json", R"({"type": "Rampart::AudioSnapshotTrack", "clips": [
        {"template": {"snapshot": {"asset": "audio/mixer#Stormy"}}}]})");
    Write("assets/cut/bad_clip.json",
          R"({"type": "Rampart::TextSwitcherTrack", "clips": [{"start": 0, "fontSiz": 3}]})");
    const ContentReport report = ValidateContent(*world, false);
    // The content from SetUp adds no problems, so the two faulty files account for one each.
    ASSERT_EQ(report.problems.size(), 2u);
    // Joined into one text, so the checks don't depend on the order of the problems and a failure
    // prints them all.
    std::string all;
    for (const ContentError& e : report.problems)
        all += e.ToString() + "\n";
    EXPECT_NE(all.find("broken.json: field \"Rampart::AudioSnapshotTrack.clips[0].template.snapshot\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("the asset \"audio/mixer\" has no part named \"Stormy\""), std::string::npos) << all;
    // The message names the clip's type, not the track's, because the unknown field sits inside
    // the clip.
    EXPECT_NE(all.find("Rampart::TextSwitcherClip has no field \"fontSiz\""), std::string::npos) << all;
}

}  // namespace

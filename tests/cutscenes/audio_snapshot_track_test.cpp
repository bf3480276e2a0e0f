/*
 * Drives an audio snapshot track with chosen clip weights and checks what it controls: the blended
 * mixer level, and the volume and playback of one audio source. The fixture builds the mixer and
 * the source, and a name table lets a clip find the source as "Music". The harness then runs the
 * graph. Clips have to be added before the harness starts, because it makes its behaviours and
 * inputs from the clips it finds at that moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cutscenes/audio_snapshot_track.h"
#include "cutscenes/track_harness.h"
#include "platform/scene/errors.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

// A mixer whose music sits at 0 dB in "Ride" and at -20 dB in "Cutscene", and a source with a
// clip of its own.
class AudioSnapshotTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        master = mixer.AddGroup("Master");
        music = mixer.AddGroup("Music");
        ride = mixer.AddSnapshot("Ride");
        quiet = mixer.AddSnapshot("Cutscene");
        quiet->SetVolume(*music, -20.0f);
        source = Make("Music")->Add<Platform::AudioSource>();
        source->playOnCreate = false;
        source->clip = theme.get();
        // The table holds the scene object, not the source; the track finds the AudioSource on it.
        names.entries.emplace_back("Music", source->sceneObject());
        Frames(1);
    }
    AudioSnapshotClip& Clip(Platform::AudioMixerSnapshot* snapshot) {
        AudioSnapshotClip& c = h.track.clips.emplace_back();
        c.templateBehaviour.snapshot = snapshot;
        c.audioSource.exposedName = "Music";
        return c;
    }
    // Groups are counted from 0 in the order they were added, so 1 is the Music group.
    float MusicVolume() const { return mixer.SnapshotVolume(1); }

    Platform::AudioMixer mixer;
    Platform::AudioMixerGroup *master = nullptr, *music = nullptr;
    Platform::AudioMixerSnapshot *ride = nullptr, *quiet = nullptr;
    std::unique_ptr<Platform::AudioClip> theme = Platform::AudioClip::Create("theme", 44100 * 4, 1, 44100);
    std::unique_ptr<Platform::AudioClip> sting = Platform::AudioClip::Create("sting", 44100, 1, 44100);
    Platform::AudioSource* source = nullptr;
    Testing::NameTable names;
    Testing::TrackHarness<AudioSnapshotTrack> h;
};

TEST_F(AudioSnapshotTest, TheMixerFollowsTheWeightedSnapshotsAtOnce) {
    Clip(ride).templateBehaviour.volume = 0.8f;
    AudioSnapshotClip& hush = Clip(quiet);
    hush.templateBehaviour.volume = 0.5f;
    hush.templateBehaviour.weightedVolume = true;
    hush.templateBehaviour.audioPlayMode = AudioPlayMode::DontPlayAudio;
    h.Start(nullptr, nullptr, &names);
    h.Frame({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(MusicVolume(), -20.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f) << "the last clip's volume, times its weight";
    // Mixer: 0.75 * 0 + 0.25 * -20 = -5 dB. Source: the last clip's 0.5 * 0.25 = 0.125; the first
    // clip's 0.8 does not show, even at the larger weight.
    h.Frame({0.75f, 0.25f});
    EXPECT_FLOAT_EQ(MusicVolume(), -5.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.125f);
    h.Frame({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(MusicVolume(), -5.0f) << "weights summing to nothing leave the mixer alone";
}

TEST_F(AudioSnapshotTest, PlayAudioStartsTheClipOnceAsItsWeightRises) {
    AudioSnapshotClip& c = Clip(ride);
    c.templateBehaviour.audioClip = sting.get();
    h.Start(nullptr, nullptr, &names);
    auto& b = h.BehaviourAt<AudioSnapshotBehaviour>(0);
    h.Frame({0.0f});
    EXPECT_FALSE(source->isPlaying());
    h.Frame({0.1f});
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.Get(), sting.get());
    EXPECT_TRUE(b.isPlaying());
    // Stopped by hand, so that a second start by the track would show.
    source->Stop();
    h.Frame({0.5f});
    EXPECT_FALSE(source->isPlaying()) << "a clip already started is not started again";
    h.Frame({0.0f});
    h.Frame({1.0f});
    EXPECT_TRUE(source->isPlaying()) << "after falling silent it starts again";

    // Set on the running behaviour, as the graph has already been built from the clip.
    b.audioPlayMode = AudioPlayMode::PlayAudioIfNotPlaying;
    source->clip = theme.get();
    source->Play();
    // In the default mode weight 0 readies the clip to start again; here the busy source blocks
    // that, so isPlaying stays true.
    h.Frame({0.0f});
    EXPECT_TRUE(b.isPlaying()) << "with the source busy nothing changes";
    EXPECT_EQ(source->clip.Get(), theme.get());
}

TEST_F(AudioSnapshotTest, AFirstClipWithoutASnapshotFailsWhenTheGraphStarts) {
    Clip(nullptr);
    Clip(quiet);
    // The missing snapshot sits in the first clip, and the error comes before a single frame is
    // run.
    EXPECT_THROW(h.Start(nullptr, nullptr, &names), Platform::MissingReferenceError);
}

}  // namespace

/*
 * Drives audio sources one world frame at a time and checks what they report and what the mixer
 * hands to the output. The fixture gives each of its tests a source holding a 100-frame mono clip
 * at 1000 Hz, so a test only starts playback, runs frames of kDt and compares positions with
 * multiples of 31.25 clip frames. Tests about sound first swap in a CaptureOutput, which keeps one
 * buffer per mixed frame. One test builds a bare world instead, because it depends on the audio
 * system not existing yet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "support/world_fixture.h"

namespace {

using Platform::AudioClip;
using Platform::AudioSource;

// Frames of 1/32 s and clips at 1000 Hz: a frame moves a source 31.25 clip frames on, so no
// expectation sits on a rounding boundary.
constexpr float kDt = 0.03125f;

// Keeps what the world mixed, frame by frame.
class CaptureOutput final : public Platform::IAudioOutput {
public:
    explicit CaptureOutput(int channels) : m_channels(channels) {}
    // The same rate as the test clips, so at pitch 1 one output frame stands for one clip frame
    // and buffer sizes can be worked out directly from kDt.
    int sampleRate() const override { return 1000; }
    int channels() const override { return m_channels; }
    bool audible() const override { return true; }
    void Submit(std::span<const float> samples) override {
        // The span only borrows the samples, so they are copied. Each call adds one vector of
        // interleaved channels, which lets a test index frames by the order they were mixed.
        frames.emplace_back(samples.begin(), samples.end());
    }
    std::vector<std::vector<float>> frames;

private:
    int m_channels;
};

class AudioSourceTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        clip = Constant("tone", 100, 0.5f);  // 0.1 s
        source = Make("speaker")->Add<AudioSource>();
        // The source refers to the clip without owning it; the fixture's unique_ptr has to keep it
        // alive while it plays.
        source->clip = clip.get();
    }
    // Create counts frames while SetData takes interleaved samples, so the buffer holds frames *
    // channels values: 100 stereo frames need 200.
    static std::unique_ptr<AudioClip> Constant(const std::string& name, int frames, float value,
                                               int channels = 1) {
        auto c = AudioClip::Create(name, frames, channels, 1000);
        std::vector<float> data(static_cast<std::size_t>(frames * channels), value);
        c->SetData(data, 0);
        return c;
    }
    // The audio system takes ownership of the output. The returned reference stays good after the
    // move because the object itself does not move on the heap, but only as long as the system
    // keeps this output.
    CaptureOutput& Capture(int channels) {
        auto out = std::make_unique<CaptureOutput>(channels);
        CaptureOutput& ref = *out;
        world->System<Platform::AudioSystem>().SetOutput(std::move(out));
        return ref;
    }

    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsUnlessLooping) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(3, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.09375f, 1e-6f);
    // Three frames reach 93.75 clip frames: time() keeps the fraction, while timeSamples() drops
    // it.
    EXPECT_EQ(source->timeSamples(), 93);
    // The fourth frame would reach 125, past the clip's 100 frames, so playback ends and the
    // position goes back to zero.
    Frames(1, kDt);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->loop = true;
    source->Play();
    Frames(4, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.025f, 1e-6f);  // 125 frames into a 100-frame loop
}

TEST_F(AudioSourceTest, PlaybackFollowsScaledTimeAndPitch) {
    source->Play();
    // At scale zero the source still counts as playing but does not advance, however many frames
    // run.
    Platform::Time::SetTimeScale(0.0f);
    Frames(20, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    Platform::Time::SetTimeScale(0.5f);
    // At half scale a frame moves 15.625 clip frames, and six of them stop just short of the end.
    Frames(6, kDt);  // 93.75 frames of the clip
    EXPECT_TRUE(source->isPlaying());
    Platform::Time::SetTimeScale(1.0f);

    source->pitch = 2.0f;
    // Play on a source that is still playing starts over, so the position counts from zero: 62.5
    // clip frames after one frame at double pitch, and past the end after two.
    source->Play();
    Frames(1, kDt);
    EXPECT_NEAR(source->time(), 0.0625f, 1e-6f);
    Frames(1, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseStopPlayAndTime) {
    source->Play();
    Frames(2, kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Frames that pass during a pause leave the position at 62.5 clip frames, which is where Play
    // picks up.
    Frames(5, kDt);
    EXPECT_NEAR(source->time(), 0.0625f, 1e-6f);
    source->Play();  // resumes a paused source
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0625f, 1e-6f);

    source->Play();  // restarts a playing one
    EXPECT_EQ(source->time(), 0.0f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->SetTime(0.078125f);
    EXPECT_EQ(source->timeSamples(), 78);
    EXPECT_EQ(source->time(), 0.078125f);
    source->Play();  // a stopped source starts where its time was set
    // From 78.125 one frame reaches 109.375 and ends the clip. Had Play started from zero, the
    // source would still be playing at 31.25.
    Frames(1, kDt);
    EXPECT_FALSE(source->isPlaying());

    source->SetTime(std::nanf(""));
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "NaN"));
    // A time past the end is held to the clip's last frame, 99 of 0 to 99.
    source->SetTime(5.0f);
    EXPECT_EQ(source->timeSamples(), 99);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClip) {
    auto shot = Constant("shot", 200, 0.5f);
    // Play is not called here, so isPlaying() can only be answering for the one-shot, and the
    // source's own clip must stay as it was.
    source->PlayOneShot(shot.get(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, clip.get());
    Frames(4, kDt);
    EXPECT_TRUE(source->isPlaying());  // 125 of 200 frames
    // Seven frames make 218.75 clip frames, past the shot's 200.
    Frames(3, kDt);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(shot.get());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "without a clip"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingOrLosingTheClipEndsIt) {
    source->Play();
    auto other = Constant("other", 100, 0.5f);
    // Assigning another clip takes effect at once, with no frame in between, and the new clip
    // waits for its own Play.
    source->clip = other.get();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Destroying the clip empties the source's reference to it. The frame that follows checks that
    // the mixer copes with a source whose clip has gone.
    other.reset();
    EXPECT_FALSE(source->isPlaying());
    Frames(1, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlay) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Warning, "Cannot play a disabled audio source"));

    // Coming alive again plays the clip when asked to.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->playOnCreate = false;
    // Reactivating the object brings the source alive just as enabling it does, but with
    // playOnCreate off the clip stays silent.
    source->sceneObject()->SetActive(false);
    source->sceneObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnCreateStartsWithTheObject) {
    Platform::SceneObject* o = nullptr;
    AudioSource* loaded = nullptr;
    {
        // The scope holds back the source's start until the block closes, which leaves time to
        // assign the clip after Add. Without it the source would come alive with no clip to play.
        Platform::World::ConstructionScope scope(*world);
        o = Make("loaded");
        loaded = o->Add<AudioSource>();
        loaded->clip = clip.get();
        EXPECT_FALSE(loaded->isPlaying());
    }
    EXPECT_TRUE(loaded->isPlaying());
}

// Brings a playing source alive from inside a system phase, as a scene load does.
class SpawnsASourceAtFrameEnd final : public Platform::IWorldSystem {
public:
    explicit SpawnsASourceAtFrameEnd(Platform::World& w) : m_world(w) {}
    void EndFrame() override {
        // Spawns once, and not before the test has set the clip, since the system exists before
        // its clip is assigned.
        if (spawned || !clip) return;
        spawned = m_world.CreateObject("late")->Add<AudioSource>();
        spawned->clip = clip;
        spawned->Play();
    }
    AudioClip* clip = nullptr;
    AudioSource* spawned = nullptr;

private:
    Platform::World& m_world;
};

TEST(AudioSourceAlone, SourcesBornInASystemPhasePlayFromTheirFirstFrame) {
    Platform::World world;
    auto clip = AudioClip::Create("tone", 100, 1, 1000);
    world.System<SpawnsASourceAtFrameEnd>().clip = clip.get();
    world.Frame(kDt);
    AudioSource* late = world.System<SpawnsASourceAtFrameEnd>().spawned;
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->isPlaying());
    EXPECT_EQ(world.FindSystem<Platform::AudioSystem>(), nullptr);  // not made inside EndFrame
    // The source was born at the end of the first frame, so this is its first full one. The audio
    // system now exists and must count the whole 31.25 clip frames; three more make 125 and end
    // the clip.
    world.Frame(kDt);
    ASSERT_NE(world.FindSystem<Platform::AudioSystem>(), nullptr);
    EXPECT_NEAR(late->time(), 0.03125f, 1e-6f);
    for (int i = 0; i < 3; ++i)
        world.Frame(kDt);
    EXPECT_FALSE(late->isPlaying());
}

TEST_F(AudioSourceTest, MixesPlayingSourcesThroughTheirGroups) {
    CaptureOutput& out = Capture(2);
    Platform::AudioMixer mixer;
    Platform::AudioMixerGroup* master = mixer.AddGroup("Master");
    Platform::AudioMixerGroup* sfx = mixer.AddGroup("SFX");
    mixer.ExposeParameter("SfxVolume", sfx);
    mixer.SetFloat("SfxVolume", -6.0206f);  // half the amplitude
    source->outputAudioMixerGroup = sfx;
    source->volume = 0.5f;
    source->Play();

    Frames(1, kDt);
    ASSERT_EQ(out.frames.size(), 1u);
    ASSERT_EQ(out.frames[0].size(), 62u);  // 31 frames of two channels, a quarter frame carried
    // The clip's 0.5 times the source volume 0.5 times the group's 0.5 gives 0.125, the same on
    // both channels for a mono clip.
    for (float v : out.frames[0])
        EXPECT_NEAR(v, 0.125f, 1e-4f);

    // A stereo one-shot adds in at its own volume scale on its own channels.
    auto shot = Constant("shot", 1000, 0.0f, 2);
    std::vector<float> rightOnly(2000);
    // Odd indices are the right channel of interleaved stereo, so the shot can be told from the
    // clip, which sounds on both.
    for (std::size_t i = 1; i < rightOnly.size(); i += 2)
        rightOnly[i] = 0.8f;
    shot->SetData(rightOnly, 0);
    // Regrouping a playing source takes effect in the next mix: without the SFX cut the clip gives
    // 0.5 * 0.5 = 0.25. The shot adds 0.8 * 0.5 scale * 0.5 volume = 0.2 on the right.
    source->outputAudioMixerGroup = master;
    source->PlayOneShot(shot.get(), 0.5f);
    Frames(1, kDt);
    EXPECT_NEAR(out.frames[1][0], 0.25f, 1e-4f);         // the clip only
    EXPECT_NEAR(out.frames[1][1], 0.25f + 0.2f, 1e-4f);  // clip and shot

    // The clip runs out part way through the fourth frame; the output stays within [-1, 1].
    source->volume = 1.0f;
    source->PlayOneShot(shot.get(), 2.0f);
    Frames(2, kDt);
    const std::vector<float>& last = out.frames[3];
    EXPECT_NEAR(last[0], 0.5f, 1e-4f);
    // The left sample of the last stereo frame, counted from the end so that the buffer's length
    // does not matter. The clip is over by then and the shots are silent on the left.
    EXPECT_EQ(last[last.size() - 2], 0.0f);
    // On the right the clip's 0.5 and the shots add up to more than 1 and are cut to exactly 1.
    EXPECT_EQ(last[1], 1.0f);

    // Stop ends the clip and both shots, yet the next frame still submits a buffer, filled with
    // zeros.
    source->Stop();
    Frames(1, kDt);
    for (float v : out.frames[4])
        EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioSourceTest, MonoOutputAveragesStereoClips) {
    CaptureOutput& out = Capture(1);
    auto stereo = Constant("stereo", 100, 0.0f, 2);
    std::vector<float> lr(200);
    for (std::size_t i = 0; i < lr.size(); i += 2)
        lr[i] = 0.6f;
    stereo->SetData(lr, 0);
    source->clip = stereo.get();
    source->Play();
    Frames(1, kDt);
    ASSERT_EQ(out.frames[0].size(), 31u);
    // Left 0.6 and right 0 average to 0.3; adding the channels would give 0.6, and taking one
    // alone 0.6 or 0.
    EXPECT_NEAR(out.frames[0][0], 0.3f, 1e-5f);
}

}  // namespace

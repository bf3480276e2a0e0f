#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "support/world_fixture.h"

namespace {

using Platform::AudioMixer;
using Platform::AudioMixerGroup;
using Platform::AudioMixerSnapshot;

// Master with SFX and Music under it, each volume exposed; snapshots "Normal" and "Muffled".
class AudioMixerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        mixer.name = "Game";
        master = mixer.AddGroup("Master");
        sfx = mixer.AddGroup("SFX");
        music = mixer.AddGroup("Music", master);
        ASSERT_TRUE(mixer.ExposeParameter("MasterVolume", master));
        ASSERT_TRUE(mixer.ExposeParameter("SfxVolume", sfx));
        ASSERT_TRUE(mixer.ExposeParameter("MusicVolume", music));
        normal = mixer.AddSnapshot("Normal");
        muffled = mixer.AddSnapshot("Muffled");
        normal->SetVolume(*music, -10.0f);
        muffled->SetVolume(*sfx, -40.0f);
        muffled->SetVolume(*music, -30.0f);
    }
    float Get(const std::string& name) {
        float v = 12345.0f;
        EXPECT_TRUE(mixer.GetFloat(name, v)) << name;
        return v;
    }

    AudioMixer mixer;
    AudioMixerGroup *master = nullptr, *sfx = nullptr, *music = nullptr;
    AudioMixerSnapshot *normal = nullptr, *muffled = nullptr;
};

TEST_F(AudioMixerTest, ExposedParametersSetGetAndClear) {
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -10.0f);  // the start snapshot

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.13f));
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -12.13f);
    EXPECT_FLOAT_EQ(music->volume(), -12.13f);
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", -200.0f));
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -80.0f);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", 50.0f));
    EXPECT_FLOAT_EQ(Get("MasterVolume"), 20.0f);

    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -12.13f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "NaN"));

    float untouched = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("Music", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Music", untouched));
    EXPECT_FALSE(mixer.ClearFloat("Music"));
    EXPECT_EQ(untouched, 7.0f);

    // A set value holds against snapshots until cleared.
    muffled->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -12.13f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -80.0f);
    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -30.0f);
}

TEST_F(AudioMixerTest, GroupGainIncludesEveryGroupAbove) {
    mixer.SetFloat("MasterVolume", -6.0206f);
    mixer.SetFloat("SfxVolume", -6.0206f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_EQ(sfx->Path(), "Master/SFX");
    EXPECT_EQ(mixer.FindGroup("Master/Music"), music);
    mixer.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(music->EffectiveGain(), 0.0f);
}

TEST_F(AudioMixerTest, SnapshotTransitionFollowsScaledTime) {
    muffled->TransitionTo(1.0f);
    EXPECT_TRUE(mixer.isTransitioning());
    Frames(25, 0.02f);  // half way
    EXPECT_NEAR(Get("SfxVolume"), -20.0f, 1e-3f);
    EXPECT_NEAR(Get("MusicVolume"), -20.0f, 1e-3f);

    Platform::Time::SetTimeScale(0.0f);
    Frames(50, 0.02f);
    EXPECT_NEAR(Get("SfxVolume"), -20.0f, 1e-3f);

    Platform::Time::SetTimeScale(1.0f);
    Frames(30, 0.02f);
    EXPECT_FALSE(mixer.isTransitioning());
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -40.0f);
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -30.0f);

    // Unscaled mixers go on while the game is paused; a new transition starts where the mixer is.
    mixer.updateMode = Platform::AudioMixerUpdateMode::UnscaledTime;
    Platform::Time::SetTimeScale(0.0f);
    normal->TransitionTo(0.5f);
    Frames(25, 0.01f);
    EXPECT_NEAR(Get("SfxVolume"), -20.0f, 1e-3f);
    EXPECT_NEAR(Get("MusicVolume"), -20.0f, 1e-3f);
}

TEST_F(AudioMixerTest, WeightedBlendOfSnapshots) {
    std::vector<AudioMixerSnapshot*> both = {normal, muffled};
    mixer.TransitionToSnapshots(both, std::vector<float>{1.0f, 3.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -30.0f);    // 0.25 × 0 + 0.75 × -40
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -25.0f);  // 0.25 × -10 + 0.75 × -30

    // Weights that add up to nothing leave the mixer where it is; negative ones count as 0.
    mixer.TransitionToSnapshots(both, std::vector<float>{0.0f, -1.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -30.0f);
    mixer.TransitionToSnapshots(both, std::vector<float>{-5.0f, 2.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -40.0f);

    // A snapshot of another mixer is left out with an error.
    AudioMixer other;
    AudioMixerSnapshot* foreign = other.AddSnapshot("Foreign");
    std::vector<AudioMixerSnapshot*> mixed = {foreign, normal};
    mixer.TransitionToSnapshots(mixed, std::vector<float>{1.0f, 1.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), 0.0f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "another mixer"));

    EXPECT_THROW(mixer.TransitionToSnapshots(both, std::vector<float>{1.0f}, 0.0f), Platform::ArgumentError);

    // Kept references work the same; an empty one is left out.
    std::vector<Platform::Ref<AudioMixerSnapshot>> kept = {normal, muffled, foreign};
    mixer.TransitionToSnapshots(kept, std::vector<float>{1.0f, 1.0f, 0.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -20.0f);
    kept[0] = nullptr;
    mixer.TransitionToSnapshots(kept, std::vector<float>{1.0f, 1.0f, 0.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -40.0f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "missing snapshot"));
}

TEST_F(AudioMixerTest, RefusesAmbiguousStructure) {
    EXPECT_EQ(mixer.AddGroup("SFX"), nullptr);
    EXPECT_EQ(mixer.AddGroup(""), nullptr);
    EXPECT_EQ(mixer.AddSnapshot("Normal"), nullptr);
    EXPECT_FALSE(mixer.ExposeParameter("SfxVolume", music));  // name taken
    EXPECT_FALSE(mixer.ExposeParameter("SfxAgain", sfx));     // volume already exposed
    AudioMixer other;
    EXPECT_FALSE(mixer.ExposeParameter("Elsewhere", other.AddGroup("Master")));
    EXPECT_EQ(mixer.exposedParameterNames(),
              (std::vector<std::string>{"MasterVolume", "SfxVolume", "MusicVolume"}));
}

}  // namespace

/*
 * Tests a mixer of nested volume groups, with parameters exposed by name and snapshots that hold a
 * volume for each group. A value set by name wins over the snapshots until it is cleared;
 * otherwise the volume follows the current snapshot, a running transition or a weighted mix.
 * Volumes are in decibels, and a group's effective gain includes those of its parents. The fixture
 * builds its mixer in code, and the last test builds one from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_mixer.h"
#include "platform/scene/errors.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/type_registry.h"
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
        mixer.SetAssetId("audio/game");
        master = mixer.AddGroup("Master");
        // Added without a parent, the group still goes under Master, as its path "Master/SFX"
        // shows in a later test.
        sfx = mixer.AddGroup("SFX");
        music = mixer.AddGroup("Music", master);
        ASSERT_TRUE(mixer.ExposeParameter("MasterVolume", master));
        ASSERT_TRUE(mixer.ExposeParameter("SfxVolume", sfx));
        ASSERT_TRUE(mixer.ExposeParameter("MusicVolume", music));
        // The snapshot added first is the one the mixer starts in, which is why Music reads -10
        // before any transition.
        normal = mixer.AddSnapshot("Normal");
        muffled = mixer.AddSnapshot("Muffled");
        // Normal gives no volume for SFX, which then counts as 0 dB. The blends below rely on
        // this.
        normal->SetVolume(*music, -10.0f);
        muffled->SetVolume(*sfx, -40.0f);
        muffled->SetVolume(*music, -30.0f);
    }
    float Get(const std::string& name) {
        // Lies far outside the mixer's range, so a read that wrote nothing would stand out in the
        // caller's comparison.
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
    // Set values are held between -80 and 20: -200 becomes -80 here, and 50 becomes 20 below.
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", -200.0f));
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -80.0f);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", 50.0f));
    EXPECT_FLOAT_EQ(Get("MasterVolume"), 20.0f);

    // NaN is refused and the earlier value stays.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -12.13f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "NaN"));

    float untouched = 7.0f;
    // "Music" is the name of a group, not of an exposed parameter, so all three calls fail and the
    // float passed in is left alone.
    EXPECT_FALSE(mixer.SetFloat("Music", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Music", untouched));
    EXPECT_FALSE(mixer.ClearFloat("Music"));
    EXPECT_EQ(untouched, 7.0f);

    // A set value holds against snapshots until cleared.
    muffled->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -12.13f);
    // Still the set value, held at -80, and not the -40 of the new snapshot.
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -80.0f);
    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    // Once cleared, the volume is that of the snapshot now in force, not the -10 it had at the
    // start.
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -30.0f);
}

TEST_F(AudioMixerTest, GroupGainIncludesEveryGroupAbove) {
    // -6.0206 dB is a gain of 10^(-6.0206/20) = 0.5, so the two levels together give 0.25.
    mixer.SetFloat("MasterVolume", -6.0206f);
    mixer.SetFloat("SfxVolume", -6.0206f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_EQ(sfx->Path(), "Master/SFX");
    EXPECT_EQ(mixer.FindGroup("Master/Music"), music);
    mixer.SetFloat("MasterVolume", -80.0f);
    // -80 counts as silence: the gain is exactly 0, not 0.0001, and a silent parent silences Music
    // whatever its own volume.
    EXPECT_EQ(music->EffectiveGain(), 0.0f);
}

TEST_F(AudioMixerTest, SnapshotTransitionFollowsScaledTime) {
    muffled->TransitionTo(1.0f);
    EXPECT_TRUE(mixer.isTransitioning());
    // 25 × 0.02 s is half of the one-second transition: SFX is between 0 and -40, Music between
    // -10 and -30, so both read -20.
    Frames(25, 0.02f);  // half way
    EXPECT_NEAR(Get("SfxVolume"), -20.0f, 1e-3f);
    EXPECT_NEAR(Get("MusicVolume"), -20.0f, 1e-3f);

    Platform::Time::SetTimeScale(0.0f);
    // With a time scale of 0 these frames add nothing to the transition.
    Frames(50, 0.02f);
    EXPECT_NEAR(Get("SfxVolume"), -20.0f, 1e-3f);

    Platform::Time::SetTimeScale(1.0f);
    // 0.6 s is more than the half second that remains, so the transition ends exactly on the
    // snapshot's values.
    Frames(30, 0.02f);
    EXPECT_FALSE(mixer.isTransitioning());
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -40.0f);
    EXPECT_FLOAT_EQ(Get("MusicVolume"), -30.0f);

    // Unscaled mixers go on while the game is paused; a new transition starts where the mixer is.
    mixer.updateMode = Platform::AudioMixerUpdateMode::UnscaledTime;
    Platform::Time::SetTimeScale(0.0f);
    normal->TransitionTo(0.5f);
    // 0.25 s of the half-second transition: SFX comes back from -40 towards 0 and Music from -30
    // towards -10, both reading -20 again.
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
    // The -5 counts as 0, which leaves all of the weight to muffled.
    mixer.TransitionToSnapshots(both, std::vector<float>{-5.0f, 2.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -40.0f);

    // A snapshot of another mixer is left out with an error.
    AudioMixer other;
    AudioMixerSnapshot* foreign = other.AddSnapshot("Foreign");
    std::vector<AudioMixerSnapshot*> mixed = {foreign, normal};
    mixer.TransitionToSnapshots(mixed, std::vector<float>{1.0f, 1.0f}, 0.0f);
    // With the foreign snapshot left out, normal has all of the weight, and its SFX volume is 0.
    EXPECT_FLOAT_EQ(Get("SfxVolume"), 0.0f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "another mixer"));

    // Each snapshot needs a weight of its own, so lists of different lengths are an error of the
    // caller and throw.
    EXPECT_THROW(mixer.TransitionToSnapshots(both, std::vector<float>{1.0f}, 0.0f), Platform::ArgumentError);

    // Kept references work the same; an empty one is left out.
    std::vector<Platform::Ref<AudioMixerSnapshot>> kept = {normal, muffled, foreign};
    mixer.TransitionToSnapshots(kept, std::vector<float>{1.0f, 1.0f, 0.0f}, 0.0f);
    // Equal weights: 0.5 × 0 + 0.5 × -40 = -20. The foreign snapshot has no weight and adds
    // nothing.
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -20.0f);
    kept[0] = nullptr;
    mixer.TransitionToSnapshots(kept, std::vector<float>{1.0f, 1.0f, 0.0f}, 0.0f);
    // The empty reference drops out together with its weight, so muffled alone decides.
    EXPECT_FLOAT_EQ(Get("SfxVolume"), -40.0f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "missing snapshot"));
}

TEST_F(AudioMixerTest, RefusesAmbiguousStructure) {
    // Group and snapshot names are looked up by text, so a duplicate or empty one is refused with
    // a null result.
    EXPECT_EQ(mixer.AddGroup("SFX"), nullptr);
    EXPECT_EQ(mixer.AddGroup(""), nullptr);
    EXPECT_EQ(mixer.AddSnapshot("Normal"), nullptr);
    EXPECT_FALSE(mixer.ExposeParameter("SfxVolume", music));  // name taken
    EXPECT_FALSE(mixer.ExposeParameter("SfxAgain", sfx));     // volume already exposed
    AudioMixer other;
    // A group can be exposed only by the mixer it belongs to.
    EXPECT_FALSE(mixer.ExposeParameter("Elsewhere", other.AddGroup("Master")));
    // The refused calls left no trace, and the names keep the order in which they were exposed.
    EXPECT_EQ(mixer.exposedParameterNames(),
              (std::vector<std::string>{"MasterVolume", "SfxVolume", "MusicVolume"}));
}

}  // namespace

namespace {

// Reads a mixer asset's fields as content loading does, then lets it build itself.
std::vector<Platform::ContentError> Load(AudioMixer& mixer, const char* text) {
    std::vector<Platform::ContentError> errors;
    Platform::ReadContext ctx(errors);
    Platform::ReadFields(ctx, *Platform::TypeRegistry::Find<AudioMixer>(), &mixer,
                         nlohmann::json::parse(text));
    // Reading only fills the settings; the groups, parameters and snapshots are built here. A name
    // that matches no group is logged at this point and does not appear in the returned errors.
    mixer.OnAfterLoad();
    return errors;
}

TEST(AudioMixerAsset, BuildsItselfFromContent) {
    Platform::Log::Clear();
    AudioMixer mixer;
    mixer.SetAssetId("audio/main");
    auto errors = Load(mixer, R"({
        "updateMode": "UnscaledTime",
        "groups": [{"name": "Master"}, {"name": "SFX"}, {"name": "UI", "parent": "SFX"},
                   {"name": "Lost", "parent": "Nowhere"}],
        "exposedParameters": [{"name": "SfxVolume", "group": "SFX"}, {"name": "Ghost", "group": "Lost"}],
        "snapshots": [{"name": "Normal", "volumes": [{"group": "UI", "volume": -6}]},
                      {"name": "Paused", "volumes": [{"group": "SFX", "volume": -80}, {"group": "Ghost", "volume": 1}]}]
    })");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(mixer.updateMode, Platform::AudioMixerUpdateMode::UnscaledTime);
    // "Lost" is left out because its parent does not exist. That in turn leaves the parameter
    // "Ghost" without a group.
    ASSERT_EQ(mixer.groups().size(), 3u);
    EXPECT_EQ(mixer.FindGroup("UI")->Path(), "Master/SFX/UI");
    // A group's id is the mixer's id, a # and the group's name.
    EXPECT_EQ(mixer.FindGroup("UI")->assetId(), "audio/main#UI");
    EXPECT_EQ(mixer.FindSubAsset("Paused"), mixer.FindSnapshot("Paused"));
    EXPECT_FLOAT_EQ(mixer.FindGroup("UI")->volume(), -6.0f);
    // Starts at 1 so that the 0 expected below must have been written by GetFloat.
    float v = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("SfxVolume", v));
    // The first snapshot, Normal, is in force and gives no volume for SFX.
    EXPECT_EQ(v, 0.0f);
    mixer.FindSnapshot("Paused")->TransitionTo(0.0f);
    ASSERT_TRUE(mixer.GetFloat("SfxVolume", v));
    EXPECT_EQ(v, -80.0f);
    EXPECT_FALSE(mixer.GetFloat("Ghost", v));

    // What did not fit is named, and the layout keeps only what was built.
    EXPECT_TRUE(Platform::Log::Contains("groups[3].parent names no group \"Nowhere\""));
    EXPECT_TRUE(Platform::Log::Contains("exposedParameters[1].group names no group \"Lost\""));
    EXPECT_TRUE(Platform::Log::Contains("snapshots[1].volumes[1].group names no group \"Ghost\""));
    // The settings are cut down to match: three of four groups, one of two parameters and one of
    // two volumes in Paused.
    EXPECT_EQ(mixer.groupSettings.size(), 3u);
    EXPECT_EQ(mixer.exposedParameters.size(), 1u);
    EXPECT_EQ(mixer.snapshotSettings[1].volumes.size(), 1u);
}

}  // namespace

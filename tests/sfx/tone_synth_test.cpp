/*
 * Checks the ToneSynth component inside a world: it renders its effect when enabled, puts the clip
 * in the AudioSource on its object and may play it after a wait. Clips are kept in a static table
 * keyed by fxName, so synths with one name share a clip, and the fixture empties the table around
 * each test.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "sfx/tone_synth.h"
#include "support/world_fixture.h"

namespace {

using Platform::AudioSource;
using Tonekit::OscType;
using Tonekit::ToneSynth;

class ToneSynthTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ToneSynth::ClearClips();
    }
    void TearDown() override {
        WorldTest::TearDown();
        // Cleared after the world is gone, so its sources no longer use the clips.
        ToneSynth::ClearClips();
    }
    // An object with a silent source and a synth added in one go, as a loaded scene makes them.
    ToneSynth* MakeSynth(const std::string& name, const std::string& fx, OscType shape,
                         bool playOnStart = false) {
        // Holds back enabling until the function returns. Otherwise the synth would render before
        // its name, duration and layers were set.
        Platform::World::ConstructionScope scope(*world);
        Platform::SceneObject* o = Make(name);
        // Keeps the source from starting by itself, so any playing comes from the synth.
        o->Add<AudioSource>()->playOnCreate = false;
        auto* synth = o->Add<ToneSynth>();
        synth->fxName = fx;
        synth->duration = 0.25f;
        synth->playOnStart = playOnStart;
        synth->layers.resize(1);
        synth->layers[0].oscType = shape;
        return synth;
    }
};

TEST_F(ToneSynthTest, EnablingRendersTheEffectIntoTheSourcesClip) {
    ToneSynth* synth = MakeSynth("Zap", "zap", OscType::Saw);
    Platform::AudioClip* clip = synth->Get<AudioSource>()->clip.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Zap");
    // 0.25 s at 44100 Hz, counted in frames and not in single values.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(ToneSynth::clips().at("zap").get(), clip);

    std::vector<Tonekit::SynthLayer> same(1);
    same[0].oscType = OscType::Saw;
    EXPECT_EQ(clip->data(), ToneSynth::Render(same, 0.25f));
}

TEST_F(ToneSynthTest, SynthsWithOneNameShareTheFirstRender) {
    ToneSynth* first = MakeSynth("A", "hit", OscType::Square);
    // Its sine is never rendered, because the name already has a clip.
    ToneSynth* second = MakeSynth("B", "hit", OscType::Sin);
    Platform::AudioClip* clip = first->Get<AudioSource>()->clip.Get();
    EXPECT_EQ(second->Get<AudioSource>()->clip.Get(), clip);
    EXPECT_EQ(clip->name, "A");
    EXPECT_EQ(ToneSynth::clips().size(), 1u);
    // A third with another name renders its own.
    EXPECT_NE(MakeSynth("C", "other", OscType::Sin)->Get<AudioSource>()->clip.Get(), clip);
}

TEST_F(ToneSynthTest, WithoutASourceNothingHappens) {
    Platform::SceneObject* o = Make("Mute");
    auto* synth = o->Add<ToneSynth>();
    synth->fxName = "mute";
    synth->Play();
    EXPECT_TRUE(ToneSynth::clips().empty());
}

TEST_F(ToneSynthTest, PlaysItselfWithinTwoSecondsOfItsFirstFrame) {
    AudioSource* eager = MakeSynth("Eager", "eager", OscType::Sin, true)->Get<AudioSource>();
    AudioSource* quiet = MakeSynth("Quiet", "quiet", OscType::Sin, false)->Get<AudioSource>();
    int frame = 0;
    // The cap ends the loop if the synth never starts.
    while (!eager->isPlaying() && frame < 200) {
        Frames(1, 0.02f);
        ++frame;
    }
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_LE(frame, 101);  // 2 s of 0.02 s frames, and the frame the wait began in
    // Another 2.4 s, longer than the wait, so a late start would show.
    Frames(120, 0.02f);
    EXPECT_FALSE(quiet->isPlaying());
}

}  // namespace

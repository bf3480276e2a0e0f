/*
 * Runs five tracks that blend a value of their target with the values of their clips. Each test
 * sets the target's own values, starts the graph so the track can remember them, and feeds in
 * weights. The expected result is the sum of clip value times weight, with the remembered value
 * filling whatever weight is left up to 1. The tests also pin down when the remembered values
 * return: the light keeps its blend through a stop and is restored on destroy, while the others
 * are restored on stop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cutscenes/light_control_track.h"
#include "cutscenes/screen_fader_track.h"
#include "cutscenes/standard_material_emission_track.h"
#include "cutscenes/text_switcher_track.h"
#include "cutscenes/time_dilation_track.h"
#include "cutscenes/track_harness.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/time.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::Color;

namespace {

// Compares channel by channel with a small tolerance, since blended floats seldom match to the
// last bit; what names the failing step.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

using BlendedTracksTest = Testing::WorldTest;

TEST_F(BlendedTracksTest, LightBlendsFromItsOwnValuesAndGetsThemBackWhenTheGraphGoes) {
    auto* light = Make("Sun")->Add<Platform::Light>();
    light->color = Color(0, 0, 1);
    light->intensity = 2;
    light->bounceIntensity = 0;
    light->range = 20;
    Testing::TrackHarness<LightControlTrack> h;
    auto& warm = h.track.clips.emplace_back().templateBehaviour;
    warm.color = Color(1, 0, 0);
    warm.intensity = 4;
    h.Start(light);
    h.Frame({0.5f});
    ExpectColor(light->color, Color(0.5f, 0, 0.5f), "half way");
    EXPECT_FLOAT_EQ(light->intensity, 3.0f);
    // The clip leaves these two at its defaults, 1 and 10: 0.5 * 1 + 0.5 * 0 = 0.5, and 0.5 * 10 +
    // 0.5 * 20 = 15.
    EXPECT_FLOAT_EQ(light->bounceIntensity, 0.5f);
    EXPECT_FLOAT_EQ(light->range, 15.0f);
    h.Frame({0.0f});
    EXPECT_FLOAT_EQ(light->intensity, 2.0f) << "weight 0 is the light's own value";
    h.Frame({1.0f});
    h.Stop();
    EXPECT_FLOAT_EQ(light->intensity, 4.0f) << "the light keeps the clip's values until the graph goes";
    h.Destroy();
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);
    EXPECT_FLOAT_EQ(light->range, 20.0f);
}

TEST_F(BlendedTracksTest, ScreenFaderBlendsTheImageAndRestoresItWhenTheGraphStops) {
    auto* veil = Make("Veil")->Add<Platform::Image>();
    veil->color = Color(0, 0, 0, 0);
    Testing::TrackHarness<ScreenFaderTrack> h;
    h.track.clips.emplace_back();  // opaque black by default
    h.Start(veil);
    // Only alpha differs between the veil and the clip: 0.25 * 1 + 0.75 * 0 = 0.25.
    h.Frame({0.25f});
    ExpectColor(veil->color, Color(0, 0, 0, 0.25f), "a quarter faded");
    h.Frame({1.0f});
    ExpectColor(veil->color, Color(0, 0, 0, 1), "black");
    h.Stop();
    ExpectColor(veil->color, Color(0, 0, 0, 0), "clear again");
}

TEST_F(BlendedTracksTest, TextShowsTheStrongestClipUnlessTheDefaultOutweighsIt) {
    auto* title = Make("Title")->Add<Platform::Text>();
    title->text = "Rampart";
    title->fontSize = 20;
    Testing::TrackHarness<TextSwitcherTrack> h;
    auto& a = h.track.clips.emplace_back().templateBehaviour;
    a.text = "The Paddock";
    a.fontSize = 40;
    auto& b = h.track.clips.emplace_back().templateBehaviour;
    b.text = "Dawn";
    b.fontSize = 10;
    h.Start(title);
    // The size is a weighted sum, with the title's own 20 taking the weight left over: 0.3 * 40 +
    // 0.3 * 10 + 0.4 * 20 = 23. The text cannot be mixed, so one source wins it. The weights 0.125
    // and 0.375 are exact in binary, so 22.5 and 27.5 are true ties; rounding halves up would turn
    // the first into 23.
    struct Case {
        float a, b;
        const char* text;
        int fontSize;
    } cases[] = {
        {0.3f, 0.3f, "Rampart", 23},      // two playing, 0.3 below the remaining 0.4
        {0.3f, 0.0f, "The Paddock", 26},  // alone, the clip's text stays
        {0.6f, 0.4f, "The Paddock", 28},   {0.2f, 0.7f, "Dawn", 17},
        {0.125f, 0.0f, "The Paddock", 22},  // 22.5 rounds to even
        {0.375f, 0.0f, "The Paddock", 28},  // 27.5 rounds to even
        {0.0f, 0.0f, "Rampart", 20},
    };
    for (const Case& c : cases) {
        h.Frame({c.a, c.b});
        EXPECT_EQ(title->text, c.text) << c.a << " / " << c.b;
        EXPECT_EQ(title->fontSize, c.fontSize) << c.a << " / " << c.b;
    }
    h.Frame({1.0f, 0.0f});
    h.Stop();
    EXPECT_EQ(title->text, "Rampart");
    EXPECT_EQ(title->fontSize, 20);
    ExpectColor(title->color, Color::White(), "colour restored");
}

TEST_F(BlendedTracksTest, EmissionWorksOnTheRenderersOwnCopyOfTheNamedMaterial) {
    Platform::Material shared("Lantern");
    shared.SetColor("_EmissionColor", Color(0.2f, 0.2f, 0.2f));
    Platform::Material other("Frame");
    auto* renderer = Make("Lantern")->Add<Platform::MeshRenderer>();
    // Slot 0 holds the frame and slot 1 the lantern, so the first clip's index picks the lantern
    // and the second clip's does not match it.
    Platform::Material* slots[] = {&other, &shared};
    renderer->SetSharedMaterials(slots);
    Testing::TrackHarness<StandardMaterialEmissionTrack> h;
    auto& glow = h.track.clips.emplace_back().templateBehaviour;
    glow.materialIndex = 1;
    glow.color = Color(1, 0.6f, 0.2f);
    auto& stray = h.track.clips.emplace_back().templateBehaviour;
    stray.materialIndex = 0;
    stray.color = Color(0, 1, 0);
    h.Start(renderer);
    h.Frame({0.5f, 0.5f});
    // Fetched after a frame has run, because the slots no longer hold the pointers set above. The
    // later checks read through this pointer, hence the ASSERT that follows.
    Platform::Material* own = renderer->sharedMaterials()[1];
    ASSERT_NE(own, &shared) << "the renderer got its own copies";
    // 0.5 * (1, 0.6, 0.2) + 0.5 * (0.2, 0.2, 0.2) = (0.6, 0.4, 0.2). Had the stray clip counted,
    // the result would be (0.5, 0.8, 0.1).
    ExpectColor(own->GetColor("_EmissionColor"), Color(0.6f, 0.4f, 0.2f),
                "half way, the stray clip left out");
    ExpectColor(shared.GetColor("_EmissionColor"), Color(0.2f, 0.2f, 0.2f), "the shared material untouched");
    EXPECT_TRUE(h.BehaviourAt<StandardMaterialEmissionBehaviour>(0).materialIndicesMatch);
    EXPECT_FALSE(h.BehaviourAt<StandardMaterialEmissionBehaviour>(1).materialIndicesMatch);
    h.Stop();
    ExpectColor(own->GetColor("_EmissionColor"), Color(0.2f, 0.2f, 0.2f), "default written back");
}

TEST_F(BlendedTracksTest, TimeDilationBlendsWithTheScaleItFoundAndPutsItBack) {
    // The scale is set through a static call and belongs to no object of this test, so its
    // starting value is fixed here first.
    Platform::Time::SetTimeScale(1.0f);
    Testing::TrackHarness<TimeDilationTrack> h;
    h.track.clips.emplace_back().templateBehaviour.timeScale = 0.0f;
    h.track.clips.emplace_back().templateBehaviour.timeScale = 3.0f;
    h.Start();
    Platform::Time::SetTimeScale(0.8f);  // later changes are not what it remembers
    // 0.5 * 0 + 0.5 * 1 = 0.5; blending with the later 0.8 would give 0.4.
    h.Frame({0.5f, 0.0f});
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0.5f);
    // The clips use up the whole weight, so the remembered scale drops out: 0.5 * 0 + 0.5 * 3 =
    // 1.5.
    h.Frame({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.5f);
    h.Stop();
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
    Platform::Time::SetTimeScale(0.3f);
    h.Destroy();
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f) << "tear-down puts the remembered scale back too";
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/sequencer/cutscene_clip.h"

using namespace Platform;

namespace {

CutsceneClip Clip(double start, double duration, double blendIn = 0, double blendOut = 0) {
    CutsceneClip c;
    c.start = start;
    c.duration = duration;
    c.blendIn = blendIn;
    c.blendOut = blendOut;
    return c;
}

std::vector<ClipSpan> Spans(const std::vector<CutsceneClip>& clips, ClipCaps caps) {
    std::vector<const CutsceneClip*> pointers;
    for (const CutsceneClip& c : clips)
        pointers.push_back(&c);
    std::vector<ClipSpan> spans(clips.size());
    BuildClipSpans(pointers, caps, spans);
    return spans;
}

TEST(ClipSpan, WeightRisesOverTheBlendInAndFallsOverTheBlendOut) {
    // A 4 s clip from 2 s with a 1 s blend-in and a 2 s blend-out.
    const ClipSpan span = Spans({Clip(2, 4, 1, 2)}, ClipCaps::Blending)[0];
    struct Case {
        double time;
        float weight;
        double local;
    } cases[] = {
        {1.99, 0.0f, 0.0},                                             // not started
        {2.0, 0.0f, 0.0},                                              // the first blend point
        {2.5, 0.5f, 0.5},  {3.0, 1.0f, 1.0},                           // blend-in done
        {4.0, 1.0f, 2.0},                                              // blend-out starts
        {5.0, 0.5f, 3.0},  {5.999, 0.0005f, 3.999}, {6.0, 0.0f, 0.0},  // the end is outside the clip
    };
    for (const Case& c : cases) {
        const ClipSample s = SampleClip(span, c.time);
        EXPECT_NEAR(s.weight, c.weight, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(s.localTime, c.local, 1e-9) << "at " << c.time;
    }
    EXPECT_FLOAT_EQ(SampleClip(span, 6.0, true).weight, 0.0f) << "a blended-out end stays silent when held";
}

TEST(ClipSpan, ClipsWithoutBlendingIgnoreTheirBlendsAndOverlaps) {
    const auto spans = Spans({Clip(0, 2, 1, 1), Clip(1.5, 2)}, ClipCaps::None);
    EXPECT_FLOAT_EQ(SampleClip(spans[0], 0.0).weight, 1.0f);
    EXPECT_FLOAT_EQ(SampleClip(spans[0], 1.9).weight, 1.0f);
    EXPECT_FLOAT_EQ(SampleClip(spans[1], 1.5).weight, 1.0f);
    EXPECT_FLOAT_EQ(SampleClip(spans[0], 2.0, true).weight, 1.0f) << "held at the end of the cutscene";
}

TEST(ClipSpan, OverlappingBlendingClipsCrossFadeOverTheOverlap) {
    // Given out of time order: the later clip first.
    const auto spans = Spans({Clip(3, 3), Clip(0, 4)}, ClipCaps::Blending);
    for (double t : {3.0, 3.25, 3.5, 3.9}) {
        const float a = SampleClip(spans[1], t).weight, b = SampleClip(spans[0], t).weight;
        EXPECT_NEAR(a + b, 1.0f, 1e-5f) << "at " << t;
        EXPECT_NEAR(b, static_cast<float>(t - 3.0), 1e-5f) << "at " << t;
    }
}

TEST(ClipSpan, BlendsLongerThanTheClipShareItOut) {
    const ClipSpan span = Spans({Clip(0, 2, 3, 1)}, ClipCaps::Blending)[0];
    EXPECT_DOUBLE_EQ(span.blendIn + span.blendOut, 2.0);
    EXPECT_DOUBLE_EQ(span.blendIn, 1.5);
}

TEST(ClipSpan, ExtrapolationFillsGapsByItsMode) {
    std::vector<CutsceneClip> clips{Clip(1, 2), Clip(5, 2)};
    clips[0].postExtrapolation = ClipExtrapolation::Loop;
    clips[1].preExtrapolation = ClipExtrapolation::Hold;  // the gap belongs to the earlier clip
    clips[1].postExtrapolation = ClipExtrapolation::PingPong;
    clips[0].preExtrapolation = ClipExtrapolation::Hold;
    const auto spans = Spans(clips, ClipCaps::Extrapolation);
    struct Case {
        int clip;
        double time;
        float weight;
        double local;
    } cases[] = {
        {0, 0.0, 1, 0.0},    // held before the first clip, back to the start of the cutscene
        {0, 3.5, 1, 0.5},    // looped after its end
        {0, 4.9, 1, 1.9},    //
        {0, 5.0, 0, 0.0},    // up to the next clip only
        {1, 4.0, 0, 0.0},    // the gap is taken
        {1, 8.0, 1, 1.0},    // ping-pong: back towards the start
        {1, 100.5, 1, 0.5},  // the last clip extrapolates for ever
    };
    for (const Case& c : cases) {
        const ClipSample s = SampleClip(spans[static_cast<std::size_t>(c.clip)], c.time);
        EXPECT_FLOAT_EQ(s.weight, c.weight) << "clip " << c.clip << " at " << c.time;
        EXPECT_NEAR(s.localTime, c.local, 1e-9) << "clip " << c.clip << " at " << c.time;
    }
    const auto plain = Spans(clips, ClipCaps::Blending);
    EXPECT_FLOAT_EQ(SampleClip(plain[0], 3.5).weight, 0.0f) << "clips that cannot extrapolate stay silent";
}

}  // namespace

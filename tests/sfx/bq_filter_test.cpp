/*
 * Checks a two-pole filter: the gains its setters work out, its response to steady input, and how
 * it treats arguments and samples that are out of range or not numbers. Most tests tune a fresh
 * filter through a pointer to one of its setters, then either compare the five gains or feed
 * samples to Update. Update also changes the stored history, so the order of calls on one filter
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sfx/bq_filter.h"

namespace {

using Tonekit::BQFilter;

using Setter = void (BQFilter::*)(float, float);

struct Shape {
    const char* name;
    Setter set;
};
// The all-pass is left out because it doesn't limit its arguments.
const Shape kClamped[] = {{"low-pass", &BQFilter::SetLowPass},
                          {"high-pass", &BQFilter::SetHighPass},
                          {"band-pass", &BQFilter::SetBandPass},
                          {"band-stop", &BQFilter::SetBandStop}};

BQFilter Tuned(Setter set, float freq, float q) {
    BQFilter f;
    (f.*set)(freq, q);
    return f;
}

// Compares exactly, since two arguments limited to the same value must give identical gains. NaN
// never equals itself, so NaN gains fail here too.
void ExpectSameGains(const BQFilter& a, const BQFilter& b) {
    EXPECT_EQ(a.a0, b.a0);
    EXPECT_EQ(a.a1, b.a1);
    EXPECT_EQ(a.a2, b.a2);
    EXPECT_EQ(a.a3, b.a3);
    EXPECT_EQ(a.a4, b.a4);
}

// Feeds a constant and returns the last output. The filter is taken by reference and keeps its
// history, which a test can use to fill it first.
float Settle(BQFilter& f, float input, int samples = 20000) {
    float out = 0.0f;
    for (int i = 0; i < samples; ++i)
        out = f.Update(input);
    return out;
}

TEST(BQFilter, FreshFilterIsSilent) {
    BQFilter f;
    EXPECT_EQ(f.Update(1.0f), 0.0f);
    EXPECT_EQ(f.Update(-0.7f), 0.0f);
    EXPECT_EQ(f.x1, -0.7f);  // the history fills all the same
}

// At 1000 Hz, c is about 0.98987 and alpha about 0.1004, so the low-pass a0 is 0.005066 / 1.1004,
// about 0.0046. Dividing by n scales the leading feedback term to 1, so it needs no gain of its
// own.
TEST(BQFilter, GainsMatchTheCookbook) {
    // Worked out independently in double precision from the cookbook's b and a terms.
    const double w0 = 2.0 * M_PI * 1000.0 / 44100.0, c = std::cos(w0), s = std::sin(w0),
                 alpha = s / (2.0 * 0.7071);
    const double n = 1.0 + alpha;
    struct Case {
        const char* name;
        Setter set;
        double b0, b1, b2;
    };
    const Case cases[] = {{"low-pass", &BQFilter::SetLowPass, (1 - c) / 2, 1 - c, (1 - c) / 2},
                          {"high-pass", &BQFilter::SetHighPass, (1 + c) / 2, -(1 + c), (1 + c) / 2},
                          {"band-pass", &BQFilter::SetBandPass, alpha, 0, -alpha},
                          {"band-stop", &BQFilter::SetBandStop, 1, -2 * c, 1},
                          {"all-pass", &BQFilter::SetAllPass, 1 - alpha, -2 * c, 1 + alpha}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BQFilter f = Tuned(k.set, 1000.0f, 0.7071f);
        EXPECT_NEAR(f.a0, k.b0 / n, 1e-6);
        EXPECT_NEAR(f.a1, k.b1 / n, 1e-6);
        EXPECT_NEAR(f.a2, k.b2 / n, 1e-6);
        EXPECT_NEAR(f.a3, -2 * c / n, 1e-6);
        EXPECT_NEAR(f.a4, (1 - alpha) / n, 1e-6);
    }

    BQFilter raw;
    // The first argument divides the other five: 1, 3 and -1 over 2 become a0 to a2, then 0.5 and
    // 0.25 over 2 become a3 and a4.
    raw.SetCoeff(2.0f, 0.5f, 0.25f, 1.0f, 3.0f, -1.0f);
    EXPECT_EQ(raw.a0, 0.5f);
    EXPECT_EQ(raw.a1, 1.5f);
    EXPECT_EQ(raw.a2, -0.5f);
    EXPECT_EQ(raw.a3, 0.25f);
    EXPECT_EQ(raw.a4, 0.125f);
}

TEST(BQFilter, LowPassPassesAndHighPassBlocksSteadyInput) {
    BQFilter low = Tuned(&BQFilter::SetLowPass, 1000.0f, 0.7071f);
    BQFilter high = Tuned(&BQFilter::SetHighPass, 1000.0f, 0.7071f);
    // For a constant input the low-pass terms sum to the same value above and below, giving gain
    // 1; the high-pass input terms cancel to 0.
    EXPECT_NEAR(Settle(low, 1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(Settle(high, 1.0f), 0.0f, 1e-4f);
}

TEST(BQFilter, ClampedShapesKeepFrequencyAndQInRange) {
    const float lowest = std::numeric_limits<float>::denorm_min();
    for (const Shape& s : kClamped) {
        SCOPED_TRACE(s.name);
        ExpectSameGains(Tuned(s.set, 20000.0f, 1.0f), Tuned(s.set, 11025.0f, 1.0f));
        ExpectSameGains(Tuned(s.set, 500.0f, 0.001f), Tuned(s.set, 500.0f, 0.01f));
        ExpectSameGains(Tuned(s.set, 500.0f, -3.0f), Tuned(s.set, 500.0f, 0.01f));
        ExpectSameGains(Tuned(s.set, std::nanf(""), 1.0f), Tuned(s.set, lowest, 1.0f));
        ExpectSameGains(Tuned(s.set, -100.0f, 1.0f), Tuned(s.set, lowest, 1.0f));
        ExpectSameGains(Tuned(s.set, 500.0f, std::nanf("")), Tuned(s.set, 500.0f, 0.01f));
    }
    // The all-pass takes its arguments as they come.
    BQFilter wide = Tuned(&BQFilter::SetAllPass, 20000.0f, 1.0f);
    BQFilter capped = Tuned(&BQFilter::SetAllPass, 11025.0f, 1.0f);
    // At 11025 Hz the angle is a quarter turn and a1 is close to 0, while at 20000 Hz it is above
    // 1.
    EXPECT_NE(wide.a1, capped.a1);
}

TEST(BQFilter, InvalidNumbersBecomeSilence) {
    BQFilter f = Tuned(&BQFilter::SetLowPass, 1000.0f, 0.7071f);
    // Fills the history first, so the zeros below can't be those of a fresh filter.
    Settle(f, 0.5f, 100);
    EXPECT_EQ(f.Update(std::nanf("")), 0.0f);
    EXPECT_EQ(f.x1, 0.0f);
    EXPECT_EQ(f.y1, 0.0f);
    // A NaN kept in the history would feed back into later outputs.
    EXPECT_FALSE(std::isnan(f.Update(0.5f)));

    // An all-pass with q = 0 has no valid gains: every output is 0 and so is the stored output.
    BQFilter ap = Tuned(&BQFilter::SetAllPass, 1000.0f, 0.0f);
    // With q = 0 alpha is infinite, and (1 - alpha) / (1 + alpha) is NaN.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ap.Update(0.8f), 0.0f);
        EXPECT_EQ(ap.y1, 0.0f);
    }
    // The input was a valid number, so it is stored unchanged although the output was replaced.
    EXPECT_EQ(ap.x1, 0.8f);

    // Infinity is not NaN: it passes.
    BQFilter inf = Tuned(&BQFilter::SetLowPass, 1000.0f, 0.7071f);
    EXPECT_TRUE(std::isinf(inf.Update(std::numeric_limits<float>::infinity())));
}

}  // namespace

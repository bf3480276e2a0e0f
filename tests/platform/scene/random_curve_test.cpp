/*
 * Pins down the numeric behaviour of the random generator and of keyframe curves. The generator
 * has one global state, so each random test calls InitState before it draws. The curve tests
 * evaluate small curves whose values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/curve.h"
#include "platform/scene/random.h"

using namespace Platform;

namespace {

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    // Mixes the three kinds of draw, so the comparison also covers how each one advances the
    // shared state.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) {
            v.push_back(Random::value());
            v.push_back(static_cast<float>(Random::Range(0, 10)));
            v.push_back(Random::Range(-5.0f, 5.0f));
        }
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    auto b = draw();
    Random::InitState(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int n = Random::Range(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6);
        // The integer range is 3 to 5: the lower bound must turn up, the upper one never.
        sawMin |= n == 3;
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(CurveTest, EvaluatesWithClampedEndsAndTangentModes) {
    Curve c({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);  // flat tangents: symmetric ease

    c.SetAllLinear();
    // The slope is 10 per unit here, so 0.25 gives 2.5; on the way down, 1.5 gives 10 - 5 = 5.
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 5.0f);

    Curve s({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 4, 0, 0}});
    s.SetAllSmooth();
    // (4 - 0) / (2 - 0) = 2, from the outer keys alone.
    EXPECT_FLOAT_EQ(s.keys()[1].inTangent, 2.0f);  // slope between the neighbours
    EXPECT_GT(s.Evaluate(1.5f), 1.0f);
    EXPECT_LT(s.Evaluate(1.5f), 4.0f);

    EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0);
    // The line runs from (0, 2) to (4, 6), so its slope is 1 and time 1 gives 3.
    EXPECT_FLOAT_EQ(Curve::Linear(0, 2, 4, 6).Evaluate(1), 3);
}

}  // namespace

/*
 * Checks helpers that step an index through a list, shuffle a list and pick an entry by weight.
 * Stepping changes the caller's index in place and returns whether it moved. The shuffle and
 * weight tests seed the shared random generator first, so that their draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ilist_extensions.h"
#include "platform/scene/errors.h"

using namespace Rampart;

namespace {

TEST(ListStepTest, NextAndPrevAtTheEnds) {
    struct Case {
        bool next;
        int count, start;
        bool wrap, result;
        int end;
    };
    // With three items, Next from 2 wraps to 0 and Prev from 0 wraps to 2; without wrapping the
    // index stays and the result is false. An empty list leaves the index alone even when it is
    // out of range, as with 5.
    for (Case c : {Case{true, 3, 2, false, false, 2}, Case{true, 3, 2, true, true, 0},
                   Case{true, 3, 0, false, true, 1}, Case{true, 0, 5, true, false, 5},
                   Case{false, 3, 0, false, false, 0}, Case{false, 3, 0, true, true, 2},
                   Case{false, 0, 1, true, false, 1}}) {
        std::vector<int> list(static_cast<std::size_t>(c.count));
        int index = c.start;
        bool r =
            c.next ? IListExtensions::Next(list, index, c.wrap) : IListExtensions::Prev(list, index, c.wrap);
        EXPECT_EQ(r, c.result) << c.next << c.count << c.start << c.wrap;
        EXPECT_EQ(index, c.end) << c.next << c.count << c.start << c.wrap;
    }
}

TEST(ListShuffleTest, ReturnsAPermutationAndLeavesTheInput) {
    Platform::Random::InitState(99);
    std::vector<std::string> input{"a", "b", "c", "d", "e", "f"};
    auto copy = input;
    auto shuffled = IListExtensions::Shuffle(input);
    EXPECT_EQ(input, copy);
    // The input is already in alphabetical order, so sorting the shuffled list must give it back
    // exactly if nothing was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, copy);
}

TEST(WeightedSelectionTest, ZeroWeightsAreNeverChosenAndBadSumsFail) {
    std::vector<int> weights{1, 0, 3};
    auto self = [](int w) { return w; };
    Platform::Random::InitState(5);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i)
        ++seen[IListExtensions::WeightedSelectionIndex(weights, 4, self)];
    EXPECT_EQ(seen[1], 0);
    // Weight 1 out of 4 gives an expected share of 0.25. Over 4000 draws the standard deviation is
    // about 0.007, so the tolerance of 0.04 leaves ample room.
    EXPECT_NEAR(seen[0] / 4000.0, 0.25, 0.04);
    for (int i = 0; i < 2000; ++i)
        EXPECT_NE(IListExtensions::WeightedSelectionIndex(weights, 4.0f, self), 1);

    EXPECT_THROW(IListExtensions::WeightedSelectionIndex(weights, 0, self), Platform::ArgumentError);
    std::vector<int> empty;
    try {
        IListExtensions::WeightedSelectionIndex(empty, 3, self);
        FAIL();
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform selection on an empty collection");
    }
    // The real weights add up to 2 but the call claims 5, so a draw can land beyond the last
    // weight and raise the error. Draws that land within the weights return normally, hence the
    // loop until the first failure.
    std::vector<int> ones{1, 1};
    bool exceeded = false;
    for (int i = 0; i < 200 && !exceeded; ++i) {
        try {
            IListExtensions::WeightedSelectionIndex(ones, 5, self);
        } catch (const Platform::ArgumentError& e) {
            exceeded = std::string(e.what()) ==
                       "Weighted selection exceeded indexable range. Is your weightSum correct?";
        }
    }
    EXPECT_TRUE(exceeded);
    try {
        IListExtensions::WeightedSelectionIndex(weights, -1.0f, self);
        FAIL();
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "WeightSum should be a positive value");
        EXPECT_EQ(e.paramName(), "weightSum");
    }
    // All the weight lies on the second entry, so the result is certain whatever is drawn.
    EXPECT_EQ(IListExtensions::WeightedSelection(std::vector<int>{0, 7}, 7, self), 7);
}

}  // namespace

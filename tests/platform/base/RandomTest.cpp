/*
 * Checks the shared random generator: the bounds of its integer and float ranges, repeatable
 * sequences from a seed, and scripted values that replace draws. Integer ranges leave out the
 * upper bound, float ranges include it, and an empty or inverted range gives the lower bound. The
 * generator's state is static, so the fixture sets it up before each test and clears it
 * afterwards.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace quibb {
namespace {

struct RandomTest : ::testing::Test {
    // Seeding before each test makes its draws independent of the tests that ran earlier. Clearing
    // the script afterwards keeps unused values from reaching the next one.
    void SetUp() override { Random::Seed(12345); }
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, EmptyAndInvertedRangesGiveTheLowerBound) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 4), 5);
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()),
              std::numeric_limits<int>::max());
    EXPECT_EQ(Random::Range(int64_t{-3}, int64_t{-3}), -3);
    EXPECT_EQ(Random::Range(int64_t{10}, int64_t{-10}), 10);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
}

TEST_F(RandomTest, IntegerRangesIncludeLowerExcludeUpperAndReachEveryValue) {
    std::set<int> seen;
    // With five possible values, 2,000 draws make a missing one practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(7, 8), 7);
}

TEST_F(RandomTest, FullWidthRangesStayInsideWithoutOverflow) {
    // The distance between these bounds does not fit the signed type, so a plain hi - lo would
    // overflow.
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        int64_t v = Random::Range(lo, hi);
        ASSERT_LT(v, hi);
        (v < 0 ? negative : positive) = true;
        int w = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(w, std::numeric_limits<int>::max());
    }
    EXPECT_TRUE(negative && positive);
    // The width of this range is beyond the largest float, so computing it directly would give
    // infinity.
    float f = Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    EXPECT_TRUE(f >= -std::numeric_limits<float>::max() && f <= std::numeric_limits<float>::max());
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    // Over a range one float step wide, draws round to either end, so both ends must turn up.
    const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(lo, hi));
    EXPECT_EQ(seen, (std::set<float>{lo, hi}));
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(RandomTest, SeedRepeatsTheSequence) {
    std::vector<int> a, b;
    Random::Seed(99);
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000000));
    // Seeding again must rewind the sequence completely, although 20 values have already been
    // drawn.
    Random::Seed(99);
    for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000000));
    EXPECT_EQ(a, b);
}

TEST_F(RandomTest, ScriptedValuesComeFirstAndAreClampedIntoTheRange) {
    // Taken in order, one for each draw: 250 becomes 9, -4 becomes 0, 2.9 becomes 2, and 7.5
    // becomes 2.5. The empty range leaves the last 7 in place, so one value remains for the 64-bit
    // draw.
    Random::Script({3, 250, -4, 2.9, 0.25, 2.5, 7.5, 7});
    EXPECT_EQ(Random::Range(0, 10), 3);
    EXPECT_EQ(Random::Range(0, 10), 9);  // above: the largest value of the range
    EXPECT_EQ(Random::Range(0, 10), 0);  // below: the lower bound
    EXPECT_EQ(Random::Range(0, 10), 2);  // truncated
    EXPECT_EQ(Random::Value01(), 0.25f);
    EXPECT_EQ(Random::Range(1.5f, 2.5f), 2.5f);  // float ranges include the upper end
    EXPECT_EQ(Random::Range(1.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(3, 3), 3);  // an empty range takes no scripted value
    EXPECT_EQ(Random::ScriptedLeft(), 1u);
    EXPECT_EQ(Random::Range(int64_t{0}, int64_t{100}), 7);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

}  // namespace
}  // namespace quibb

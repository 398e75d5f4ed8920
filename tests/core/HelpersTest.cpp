/*
 * Checks the helpers for random picks, digits, time texts and delayed calls. The random tests
 * repeat many rounds and check the rule every result must keep, not particular draws, so another
 * seed should pass as well. The Delay test drives an engine of its own step by step, so its timing
 * doesn't depend on the real clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Delay.h"
#include "core/GameUtils.h"
#include "core/NumbersUtils.h"
#include "core/TimeUtils.h"
#include "platform/base/Random.h"
#include "platform/engine/Node.h"

namespace quibb {
namespace {

struct SeededRandom : ::testing::Test {
    // The generator is shared by the whole program; seeding it before each test keeps the draws
    // independent of the tests that ran earlier.
    void SetUp() override { Random::Seed(12345); }
};

TEST_F(SeededRandom, ListOfRandomUniqueIsAPermutationWhenCountFillsTheRange) {
    std::set<int> firsts;
    for (int round = 0; round < 200; ++round) {
        // The upper bound is left out, so 0 to 5 offers exactly the five values asked for.
        auto v = NumbersUtils::GetListOfRandomUnique(0, 5, 5);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
        firsts.insert(v[0]);
    }
    EXPECT_EQ(firsts.size(), 5u) << "0 and every other value can come first";
    EXPECT_TRUE(NumbersUtils::GetListOfRandomUnique(7, 7, 0).empty());
    try {
        // 3 to 5 holds just 3 and 4, one fewer than the three asked for.
        NumbersUtils::GetListOfRandomUnique(3, 5, 3);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Range is smaller than count");
    }
}

TEST_F(SeededRandom, HigherAndLowerRandomNumbersStayInTheirBounds) {
    for (int i = 0; i < 500; ++i) {
        // The starting number is excluded and the limit included, in both directions: 4 to 6 here,
        // 0 to 2 below.
        int h = NumbersUtils::GetHigherRandomNumber(3, 6);
        EXPECT_TRUE(h > 3 && h <= 6) << h;
        int l = NumbersUtils::GetLowerRandomNumber(3, 0);
        EXPECT_TRUE(l >= 0 && l < 3) << l;
    }
    // One candidate is left, and a limit computed as the maximum plus one would overflow.
    EXPECT_EQ(NumbersUtils::GetHigherRandomNumber(INT32_MAX - 1, INT32_MAX), INT32_MAX);
}

TEST(NumbersUtils, ULongArrayIsLeastSignificantFirst) {
    EXPECT_EQ(NumbersUtils::GetULongArray(120), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(NumbersUtils::GetULongArray(0).empty());
}

TEST_F(SeededRandom, ShuffleNeverLeavesAnElementInPlace) {
    for (int n = 2; n <= 9; ++n)
        for (int round = 0; round < 100; ++round) {
            std::vector<int> v(static_cast<size_t>(n));
            // Each value equals its own index, so an element left in place shows up as v[i] == i.
            for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
            GameUtils::Shuffle(v);
            for (int i = 0; i < n; ++i) ASSERT_NE(v[static_cast<size_t>(i)], i) << "n=" << n;
        }
    std::vector<std::string> three{"a", "b", "c"};
    std::set<std::vector<std::string>> seen;
    for (int round = 0; round < 100; ++round) {
        auto v = three;
        GameUtils::Shuffle(v);
        seen.insert(v);
    }
    // Three elements have just two orders in which none keeps its place, and both must turn up.
    EXPECT_EQ(seen, (std::set<std::vector<std::string>>{{"b", "c", "a"}, {"c", "a", "b"}}));
    // A single element has nowhere else to go, so it stays and the call still returns.
    std::vector<int> one{7};
    GameUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(SeededRandom, RandomItemsFromListTakesDistinctIndices) {
    std::vector<int> list{10, 20, 30, 40};
    // Taking as many items as the list holds must give back the whole list; an index drawn twice
    // would leave one out.
    auto all = GameUtils::GetRandomItemsFromList(list, 4);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
    EXPECT_THROW(GameUtils::GetRandomItemsFromList(list, 5), std::runtime_error);
    EXPECT_THROW(GameUtils::GetRandomItemFromList(std::vector<int>{}), std::invalid_argument);
}

TEST(TimeUtils, ConvertStringToMillis) {
    EXPECT_EQ(TimeUtils::ConvertStringToMillis("-1"), -1);
    EXPECT_EQ(TimeUtils::ConvertStringToMillis(" 63900000000000 "), 63900000000000);
    // The last text has twenty digits, more than a signed 64-bit number can hold.
    for (const char* bad : {"", "abc", "12x", "1.5", "99999999999999999999"}) {
        try {
            TimeUtils::ConvertStringToMillis(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "CONVERT STRING TO MILLIS FAIL!!!");
        }
        // The unset value is also what the valid text "-1" gives, so a caller can't tell the two
        // apart.
        EXPECT_EQ(TimeUtils::ConvertStringToMillisOrUnset(bad), -1);
    }
}

TEST(TimeUtils, HmsConversions) {
    // 23 x 3600 + 59 x 60 + 59 is 86,399 seconds, times 1000.
    EXPECT_EQ(TimeUtils::ConvertHMStoMillis(23, 59, 59), 86399000);
    // Hours run on past 24 instead of turning into days.
    EXPECT_EQ(TimeUtils::ConvertMillisToStringHMS(TimeUtils::ConvertHMStoMillis(25, 1, 1)).ToString(), "25:01:01");
    // Part of a second is cut off, not rounded up, and a negative time shows as zero.
    EXPECT_EQ(TimeUtils::ConvertMillisToStringHMS(999).ToString(), "00:00:00");
    EXPECT_EQ(TimeUtils::ConvertMillisToStringHMS(-5000).ToString(), "00:00:00");
}

TEST(Delay, ThreeFormsAndHostDeath) {
    Engine engine;
    Node& host = engine.SceneRoot().AddChild<Node>("host");
    std::vector<std::string> log;
    // A delay of 0 runs the action inside the call, before any engine step.
    Delay::Execute(
        host, [&] { log.push_back("now"); }, 0);
    EXPECT_EQ(log, std::vector<std::string>{"now"});
    // The condition gives false and the action runs by the first step: false means there is
    // nothing left to wait for.
    Delay::Execute(
        host, [&] { log.push_back("cond"); }, std::function<bool()>([] { return false; }));
    Delay::Execute(
        host, [&] { log.push_back("half"); }, 0.5f);
    Delay::Execute(host, std::function<void()>{}, 0.1f);  // an empty action is skipped
    engine.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "cond"}));
    Node& doomed = engine.SceneRoot().AddChild<Node>("doomed");
    Delay::Execute(
        doomed, [&] { log.push_back("never"); }, 0.1f);
    doomed.Destroy();
    // 40 steps of 1/60 s are about 0.67 s, past both the 0.5 s and the 0.1 s delay, so the
    // destroyed host's action would have shown up by now.
    for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "cond", "half"}));
}

}  // namespace
}  // namespace quibb

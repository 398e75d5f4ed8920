/*
 * Checks the slot machine's arithmetic and reel motion without a scene, by calling SlotRules and
 * SlotReelMotion directly. The rules form a loop: the ratio chooses a group, the group limits the
 * draw, and the win feeds the next ratio. Drawn symbols are then completed to a line of three,
 * which must pay what was drawn. The refill tests pass the time in as a number, and the reel tests
 * advance the motion by fixed steps, so no real clock is involved. Random tests set a seed first,
 * which makes their draws repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "minigames/slots/SlotReelMotion.h"
#include "minigames/slots/SlotRules.h"
#include "platform/base/Random.h"

namespace quibb {
namespace {

// The cases stand on both sides of each step: level 11 still bets 5,000 and level 12 bets 10,000.
// The last bet holds for all higher levels tried, and a negative level gives 0.
TEST(SlotRules, BaseBetFollowsTheLevelTable) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 5000},   {1, 5000},   {11, 5000},   {12, 10000},
                                                 {25, 10000}, {26, 15000}, {47, 15000},  {48, 20000},
                                                 {63, 20000}, {64, 30000}, {500, 30000}, {-1, 0}};
    for (const auto& [level, bet] : cases) EXPECT_EQ(SlotRules::BaseBet(level), bet) << "level " << level;
}

// The lower bound belongs to the group: 0.994 is already group 2, 1.0 group 1 and 1.017 group 0. A
// higher ratio, meaning more was won lately, gives a lower group, down to 0, which loses.
TEST(SlotRules, GroupBoundaries) {
    const std::pair<float, int> cases[] = {{0.9939f, 3}, {0.994f, 2}, {0.9999f, 2}, {1.0f, 1},
                                           {1.0169f, 1}, {1.017f, 0}, {-3.0f, 3},   {10.25f, 0}};
    for (const auto& [ratio, group] : cases) EXPECT_EQ(SlotRules::Group(ratio), group) << "ratio " << ratio;
}

TEST(SlotRules, RatioCountsOnlyWholeMultiplesThenHalves) {
    EXPECT_FLOAT_EQ(SlotRules::NextRatio(1.0f, 1000, 5000), 0.5f) << "0.2x adds nothing";
    EXPECT_FLOAT_EQ(SlotRules::NextRatio(1.0f, 2500, 5000), 0.5f) << "0.5x adds nothing";
    // 100,000 is 20 times the bet, so the next ratio is (0.5 + 20) / 2 = 10.25. One big win is
    // thus followed by several forced losses.
    float r = SlotRules::NextRatio(0.5f, 100000, 5000);
    EXPECT_FLOAT_EQ(r, 10.25f);
    // The following spins lose (group 0) and halve the ratio until it falls below 0.994.
    const float halves[] = {5.125f, 2.5625f, 1.28125f, 0.640625f};
    for (float expected : halves) {
        ASSERT_EQ(SlotRules::Group(r), 0);
        r = SlotRules::NextRatio(r, 0, 5000);
        EXPECT_FLOAT_EQ(r, expected);
    }
    EXPECT_EQ(SlotRules::Group(r), 3);
}

TEST(SlotRules, WinValuesAreTheMultiplierTimesTheBaseBetTruncated) {
    const int32_t expected[] = {0, 1000, 2500, 5000, 10000, 15000, 20000, 30000, 40000, 100000};
    for (int e = 0; e < 10; ++e) EXPECT_EQ(SlotRules::WinValue(e, 5000), expected[e]) << "entry " << e;
    EXPECT_EQ(SlotRules::WinValue(1, 15000), 3000);
    EXPECT_EQ(SlotRules::WinValue(9, 30000), 600000);
    // Index 10 is past the last entry and pays nothing instead of reading beyond the table.
    EXPECT_EQ(SlotRules::WinValue(10, 5000), 0);
}

// Every group draws only its own entries, each of them, and pays what the entry says; the shown line of three
// pays exactly the drawn entry and a loss never shows a paying line.
TEST(SlotRules, DrawsStayInTheirGroupAndShownLinesPayWhatWasDrawn) {
    Random::Seed(7);
    // The four ratios lead to groups 1, 2, 3 and 0, so each group is drawn from.
    for (const float ratio : {1.0f, 0.995f, 0.5f, 1.017f}) {
        const int group = SlotRules::Group(ratio);
        std::set<int> entries;
        for (int i = 0; i < 400; ++i) {
            SlotSpin s = SlotRules::Draw(ratio, 5000);
            // CompleteLine fills the line in place, so it works on a copy and the drawn symbols
            // stay available for the comparison below.
            std::vector<int32_t> shown = s.resultSymbols;
            SlotRules::CompleteLine(shown);
            ASSERT_EQ(shown.size(), 3u);
            if (group == 0) {
                ASSERT_EQ(s.entry, -1);
                ASSERT_EQ(s.winValue, 0);
                ASSERT_EQ(s.winSymbolsCount, 0);
                ASSERT_EQ(SlotRules::PayingEntry(shown), -1) << shown[0] << shown[1] << shown[2];
                continue;
            }
            entries.insert(s.entry);
            ASSERT_EQ(s.winValue, SlotRules::WinValue(s.entry, 5000));
            ASSERT_EQ(s.winSymbolsCount, static_cast<int32_t>(s.resultSymbols.size()));
            const int paid = SlotRules::PayingEntry(shown);
            ASSERT_GE(paid, 0);
            ASSERT_EQ(SlotRules::Paytable()[static_cast<size_t>(paid)].multiplicator,
                      SlotRules::Paytable()[static_cast<size_t>(s.entry)].multiplicator)
                << "entry " << s.entry << " shown " << shown[0] << shown[1] << shown[2];
            // Completing may only add symbols: the drawn ones must remain the start of the shown
            // line, in order.
            ASSERT_TRUE(std::equal(s.resultSymbols.begin(), s.resultSymbols.end(), shown.begin()));
        }
        // The losing group collects no entries, and reading the first element of an empty set
        // would be undefined.
        if (group == 0) continue;
        const auto [first, last] = SlotRules::GroupEntries(group);
        EXPECT_EQ(*entries.begin(), first);
        EXPECT_EQ(*entries.rbegin(), last);
        // The set is sorted and free of duplicates, so the right first and last entries together
        // with the right size prove that none between them was missed.
        EXPECT_EQ(static_cast<int>(entries.size()), last - first + 1);
    }
}

TEST(SlotRules, LosingLinesNeverMatchAPaytableLine) {
    Random::Seed(3);
    for (int i = 0; i < 2000; ++i) {
        const auto line = SlotRules::GetNoWinSymbols(3);
        ASSERT_EQ(line.size(), 3u);
        // Symbol 6 is the one that forms a line by itself, as the next test completes it, so a
        // losing line must not hold even one.
        ASSERT_EQ(std::count(line.begin(), line.end(), 6), 0);
        ASSERT_EQ(SlotRules::PayingEntry(line), -1) << line[0] << line[1] << line[2];
    }
}

TEST(SlotRules, TheSingleSymbolLineShowsTwoOtherDifferentSymbols) {
    Random::Seed(5);
    for (int i = 0; i < 200; ++i) {
        std::vector<int32_t> line{6};
        SlotRules::CompleteLine(line);
        ASSERT_EQ(line.size(), 3u);
        EXPECT_EQ(line[0], 6);
        EXPECT_NE(line[1], 6);
        EXPECT_NE(line[2], 6);
        // Two equal symbols beside the 6 would show a pair that was not drawn.
        EXPECT_NE(line[1], line[2]);
    }
}

constexpr int64_t kDay = SlotRules::kRefillDuration;

// The day count sets the size of the gift: 10 on day 0, 25 on day 6 and 50 from day 11 on, with
// negative counts treated as day 0. The cap then cuts the sum, so 45 + 50 ends at 50.
TEST(SlotRules, RefillAddsTheDaysSpinsUpToTheCap) {
    struct Case {
        int32_t dayCount, available, cap, expected;
    };
    const Case cases[] = {{0, 0, 50, 10},   {6, 0, 50, 25},  {11, 0, 100, 50}, {40, 0, 100, 50},
                          {11, 45, 50, 50}, {3, 50, 50, 50}, {-2, 0, 50, 10}};
    for (const Case& c : cases) {
        SlotRefill s{c.available, c.cap, c.dayCount, 1000};
        // A refused refill must leave the state alone, since the same object is refilled one
        // millisecond later.
        EXPECT_FALSE(SlotRules::Refill(s, 1000 + kDay)) << "the period's last millisecond still waits";
        ASSERT_TRUE(SlotRules::Refill(s, 1000 + kDay + 1));
        EXPECT_EQ(s.availableSpins, c.expected) << "day count " << c.dayCount;
        EXPECT_EQ(s.refillDayCount, c.dayCount + 1) << "the day counter advances at the cap too";
        EXPECT_EQ(s.start, 1000 + kDay + 1);
    }
}

// Missed periods are not made up for: after three days the stock gains one gift of 10. The new
// period starts at the time of the call, not at a multiple of the old start, so a full period
// remains.
TEST(SlotRules, ThreeDaysAwayGiveOneRefillAndANewPeriodFromNow) {
    SlotRefill s{0, 50, 0, 5000};
    const int64_t now = 5000 + 3 * kDay + 1234;
    EXPECT_TRUE(SlotRules::Refill(s, now));
    EXPECT_EQ(s.availableSpins, 10);
    EXPECT_EQ(s.refillDayCount, 1);
    EXPECT_EQ(SlotRules::Remaining(s, now), kDay);
    EXPECT_FALSE(SlotRules::Refill(s, now + 250));
}

TEST(SlotRules, StoredPeriodStart) {
    // It starts as true so that the first check proves the flag is written as false, not merely
    // left alone.
    bool mended = true;
    EXPECT_EQ(SlotRules::ReadStart("-1", 777, mended), 777) << "\"-1\" becomes now";
    EXPECT_FALSE(mended);
    EXPECT_EQ(SlotRules::ReadStart("63861", 777, mended), 63861);
    EXPECT_FALSE(mended);
    // The whole text must be a number: "12:00" and "1e9" begin with digits and are still refused.
    // The long one is a single unit above the largest signed 64-bit value.
    for (const char* damaged : {"", "12:00", "9223372036854775808", "1e9", "abc"}) {
        EXPECT_EQ(SlotRules::ReadStart(damaged, 777, mended), 777) << damaged;
        EXPECT_TRUE(mended) << damaged;
    }
}

TEST(SlotRules, PressClassification) {
    EXPECT_FALSE(SlotRules::IsAutospinPress(0.0f));
    EXPECT_FALSE(SlotRules::IsAutospinPress(0.8f));
    EXPECT_FALSE(SlotRules::IsAutospinPress(0.85f)) << "0.85 s exactly spins once";
    EXPECT_TRUE(SlotRules::IsAutospinPress(0.851f));
    EXPECT_TRUE(SlotRules::IsAutospinPress(0.9f));
}

TEST(SlotRules, BarsAndNeedle) {
    EXPECT_FLOAT_EQ(SlotRules::StockShare(5, 50), 0.1f) << "no integer division";
    EXPECT_FLOAT_EQ(SlotRules::StockShare(50, 50), 1.0f);
    // A cap of 0 gives an empty bar instead of a division by zero.
    EXPECT_FLOAT_EQ(SlotRules::StockShare(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(SlotRules::NeedleX(0), -444);
    EXPECT_FLOAT_EQ(SlotRules::NeedleX(1), -445);
    EXPECT_FLOAT_EQ(SlotRules::NeedleX(2), -446);
    EXPECT_FLOAT_EQ(SlotRules::NeedleX(10.25f), -446);
    EXPECT_FLOAT_EQ(SlotRules::NeedleX(-1), -444);
    // The needle moves from -444 by the ratio held between 0 and 2. NaN fails every comparison and
    // could slip through a plain clamp, so it needs its own answer.
    EXPECT_FLOAT_EQ(SlotRules::NeedleX(NAN), -444);
}

// The look changes in proportion to the distance from the centre and stops changing at 136: half
// way, at 68, the turn is 13.915 of 27.83, and 400 looks like 136. The middle bar does not shift
// sideways, while the outer two shift in opposite directions.
TEST(SlotReelMotion, CylinderLook) {
    struct Case {
        float pos;
        int bar;
        CylinderLook look;
    };
    const Case cases[] = {
        {0, 0, {0, 0.59f, 0.59f, 0}},
        {136, 1, {27.83f, 0.55f, 0.25f, 0}},
        {-136, 0, {-27.83f, 0.55f, 0.25f, 7.12f}},
        {68, 2, {13.915f, 0.57f, 0.42f, -3.56f}},
        {400, 2, {27.83f, 0.55f, 0.25f, -7.12f}},
    };
    for (const Case& c : cases) {
        const CylinderLook l = SlotReelMotion::Cylinder(c.pos, c.bar);
        EXPECT_NEAR(l.rotationX, c.look.rotationX, 1e-4) << c.pos;
        EXPECT_NEAR(l.scaleX, c.look.scaleX, 1e-5) << c.pos;
        EXPECT_NEAR(l.scaleY, c.look.scaleY, 1e-5) << c.pos;
        EXPECT_NEAR(l.shiftX, c.look.shiftX, 1e-5) << c.pos;
    }
}

// A whole spin at 50 frames a second: the wait, 1 s of start-up, 3 s at 408 units a second with a wrap every
// three pictures, a run-out of at most about a second, then the stop.
TEST(SlotReelMotion, FixedStepSpin) {
    SlotReelMotion m;
    // A constant curve makes the start-up run at full speed, so the distance is simply time times
    // 408.
    m.params.speedCurve = [](float) { return 1.0f; };
    m.SetY(-200);
    m.Start();
    const float dt = 0.02f;
    EXPECT_EQ(m.Advance(dt).wrapped, false);
    EXPECT_FLOAT_EQ(m.Y(), -200) << "the first frame waits";
    m.Advance(dt);
    EXPECT_FLOAT_EQ(m.Y(), 0) << "the second frame puts the column at its start";
    int frames = 0, wraps = 0, finals = 0, stopFrame = -1, finalFrame = -1;
    float lowest = 0;
    // The frame limit ends the loop if the reel never stops, and the checks below then fail
    // instead of the test hanging.
    while (m.CurrentPhase() != SlotReelMotion::Phase::Stopped && frames < 1000) {
        const auto step = m.Advance(dt);
        ++frames;
        wraps += step.wrapped;
        if (step.finalPictures) {
            ++finals;
            finalFrame = frames;
        }
        if (step.stopped) stopFrame = frames;
        lowest = std::min(lowest, m.Y());
        // One frame at full speed moves 8.16 units, which is how far the column may overshoot
        // before the wrap is applied.
        ASSERT_GE(m.Y(), -408 - 408 * dt - 0.01f) << "the column never runs more than a frame past the wrap";
    }
    EXPECT_EQ(finals, 1);
    // 4 s at 408 a second are 1632 units: four wraps of 408.
    EXPECT_EQ(wraps, 4);
    EXPECT_NEAR(finalFrame, 202, 2) << "50 frames of start-up, 150 at full speed";
    EXPECT_GT(stopFrame, finalFrame);
    EXPECT_LE(stopFrame - finalFrame, 51) << "the run-out takes at most about a second";
    EXPECT_LT(m.Y(), -393);
}

TEST(SlotReelMotion, SpeedFollowsTheCurveDuringStartUp) {
    SlotReelMotion m;
    m.params.speedCurve = [](float x) { return x; };
    m.Start();
    m.Advance(0.1f);
    m.Advance(0.1f);
    float prev = m.Y();
    float prevMove = 0;
    for (int i = 0; i < 9; ++i) {
        m.Advance(0.1f);
        const float move = prev - m.Y();
        EXPECT_GT(move, prevMove - 1e-4f);
        // Each frame uses the curve at the time before it: frame 0 does not move, and frame 8
        // moves 408 x 0.1 x 0.8 = 32.64.
        EXPECT_NEAR(move, 408 * 0.1f * (0.1f * static_cast<float>(i)), 1e-3) << i;
        prevMove = move;
        prev = m.Y();
    }
}

// With both times at 0 the run-out begins right after the two opening frames. The column is set to
// -400, already past the stopping point, so the final pictures and the stop must come in the same
// step, without moving it.
TEST(SlotReelMotion, AColumnAlreadyPastTheEndStopsAtOnce) {
    SlotReelMotion m;
    m.params.timeToMaxSpeed = 0;
    m.params.timeAtMaxSpeed = 0;
    m.Start();
    m.Advance(0.02f);
    m.Advance(0.02f);
    m.SetY(-400);
    const auto step = m.Advance(0.02f);
    EXPECT_TRUE(step.finalPictures);
    EXPECT_TRUE(step.stopped);
    EXPECT_FLOAT_EQ(m.Y(), -400);
}

}  // namespace
}  // namespace quibb

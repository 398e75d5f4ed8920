// The rules of the daily missions apart from any screen: the window, the first window's set, the kinds each level
// opens, the targets and rewards of every kind, and what a draw does when it has no ticket to bind.
#include "meta/DailyMissionRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/base/Random.h"

namespace quibb {
namespace {

using T = DailyMissionType;

// The end is exclusive: 86,398,999 ms after the start still runs and 86,399,000 ms does not. A
// negative elapsed time also counts as running, so a clock set back by 5,000 s keeps the current
// missions.
TEST(DailyMissionRules, AWindowRunsForJustUnderADayAndAStartInTheFutureCountsAsRunning) {
    constexpr int64_t start = 1'000'000'000;
    struct Case {
        int64_t now;
        bool runs;
    };
    for (const Case& c : {Case{start, true}, Case{start + 86'398'999, true}, Case{start + 86'399'000, false},
                          Case{start + 200'000'000, false}, Case{start - 5'000'000, true}}) {
        // Traces the offset from the start rather than the absolute time, so a failure names its
        // row, for example 86399000.
        SCOPED_TRACE(c.now - start);
        EXPECT_EQ(DailyMissionRules::WindowRuns(start, c.now), c.runs);
    }
    // 82,800 + 3,540 + 59 gives 86,399 s, one second short of a full day.
    EXPECT_EQ(DailyMissionRules::kWindowMillis, (23 * 3600 + 59 * 60 + 59) * int64_t{1000});
}

// The exported text begins with type, target, secondary value, diamond flag and reward. The
// secondary value holds the ticket id or the bet where the kind needs one, and -1 where it has
// none.
TEST(DailyMissionRules, TheFirstWindowIsTheFixedSet) {
    const auto first = DailyMissionRules::FirstWindow();
    EXPECT_EQ(first[0].Export(), "0;5;0;0;2000;0;0;0") << "5 tickets of id 0 for 2,000 coins";
    EXPECT_EQ(first[1].Export(), "4;4000;-1;0;1000;0;0;0") << "a Bingo bet sum of 4,000 for 1,000 coins";
    EXPECT_EQ(first[2].Export(), "9;10;2000;0;5000;0;0;0") << "10 Pyramid bets of 2,000 for 5,000 coins";
    EXPECT_EQ(first[3].Export(), "10;1;-1;1;10;0;0;0") << "one video for 10 diamonds";
}

TEST(DailyMissionRules, EachLevelOpensItsKinds) {
    struct Case {
        int32_t level;
        std::vector<T> slotOne;
        std::vector<int32_t> slotTwo;
    };
    // The lists are compared as vectors, so their order counts as well as their content: slot two
    // gains kind 2 at level 2, then 1 and 3 after it at level 3. Level 4 repeats level 3 to pin
    // that nothing opens between 3 and 5.
    const std::vector<Case> cases = {
        {1, {T::SCRATCH_TICKET_COUNT_NO_FREE, T::SCRATCH_TICKET_COUNT_FREE_ONLY}, {0}},
        {2,
         {T::SCRATCH_TICKET_COUNT_NO_FREE, T::SCRATCH_TICKET_COUNT_FREE_ONLY, T::WIN_TICKET_SUM_VALUE_NO_FREE},
         {0, 2}},
        {3,
         {T::SCRATCH_TICKET_COUNT_NO_FREE, T::SCRATCH_TICKET_COUNT_FREE_ONLY, T::WIN_TICKET_SUM_VALUE_NO_FREE},
         {0, 2, 1, 3}},
        {4,
         {T::SCRATCH_TICKET_COUNT_NO_FREE, T::SCRATCH_TICKET_COUNT_FREE_ONLY, T::WIN_TICKET_SUM_VALUE_NO_FREE},
         {0, 2, 1, 3}},
        {5,
         {T::SCRATCH_TICKET_COUNT_NO_FREE, T::SCRATCH_TICKET_COUNT_FREE_ONLY, T::WIN_TICKET_SUM_VALUE_NO_FREE,
          T::REACH_NEXT_LEVEL},
         {0, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(DailyMissionRules::SlotOneKinds(c.level), c.slotOne);
        EXPECT_EQ(DailyMissionRules::SlotTwoKinds(c.level), c.slotTwo);
    }
    // Slot two numbers its kinds by itself, apart from the DailyMissionType values: its kind 0 is
    // BINGO_BET_SUM, which exports as type 4. A kind number must pass through SlotTwoType before
    // it is stored as a mission type.
    EXPECT_EQ(DailyMissionRules::SlotTwoType(0), T::BINGO_BET_SUM);
    EXPECT_EQ(DailyMissionRules::SlotTwoType(1), T::BINGO_OPEN_CHESTS);
    EXPECT_EQ(DailyMissionRules::SlotTwoType(2), T::BINGO_GET_BINGOS);
    EXPECT_EQ(DailyMissionRules::SlotTwoType(3), T::PYRAMID_OPEN_CHESTS);
}

TEST(DailyMissionRules, RewardsFollowTheirFormulasAndAWinSumNeverWraps) {
    EXPECT_EQ(DailyMissionRules::ScratchCountReward(8, 1000), 1600u) << "8 x (1,000 / 5)";
    // The price is divided before the multiplication: 3,004 / 5 gives 600, times 3 is 1,800.
    // Multiplying first would give 9,012 / 5 = 1,802.
    EXPECT_EQ(DailyMissionRules::ScratchCountReward(3, 3004), 1800u) << "the division is whole";
    EXPECT_EQ(DailyMissionRules::WinSumTarget(5, 1000), 5000);
    EXPECT_EQ(DailyMissionRules::WinSumReward(5000), 1250u);
    // A quarter of the target, rounded down: 5,003 / 4 is 1,250.
    EXPECT_EQ(DailyMissionRules::WinSumReward(5003), 1250u);
    EXPECT_EQ(DailyMissionRules::WinSumTarget(25, 500000), 12'500'000);
    // 25 x 100,000,000 is past the 32-bit range: held at its top, never negative, and its reward stays in reach.
    EXPECT_EQ(DailyMissionRules::WinSumTarget(25, 100'000'000), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DailyMissionRules::WinSumReward(std::numeric_limits<int32_t>::max()), 536'870'911u);
    EXPECT_EQ(DailyMissionRules::FreeCountReward(3), 15000u);
    // A bet sum pays a quarter of its target, while the counted kinds below pay a fixed amount for
    // each: 1,000 per chest and 5,000 per bingo.
    EXPECT_EQ(DailyMissionRules::SlotTwoReward(T::BINGO_BET_SUM, 75000), 18750u);
    EXPECT_EQ(DailyMissionRules::SlotTwoReward(T::BINGO_OPEN_CHESTS, 40), 40000u);
    EXPECT_EQ(DailyMissionRules::SlotTwoReward(T::BINGO_GET_BINGOS, 10), 50000u);
    EXPECT_EQ(DailyMissionRules::SlotTwoReward(T::PYRAMID_OPEN_CHESTS, 20), 20000u);
}

// Many draws at each level: every mission is one of its slot's kinds for the level, its target from its list, its
// ticket one of those offered, and its reward the formula's.
TEST(DailyMissionRules, DrawsStayInsideTheirTables) {
    MissionTickets tickets;
    // Each pair is a ticket id and its price. Two different prices let the checks below tell
    // whether a target and reward were computed from the ticket that was actually bound.
    tickets.paidUnlocked = {{0, 3000}, {3, 5000}};
    tickets.freeOrder = {99, 103, 100};
    // Id 101 appears here and not in freeOrder, so a draw that took the random picks while an
    // order exists could be caught by the ticket check below.
    tickets.freeRandom = {99, 100, 103, 101};
    auto in = [](int32_t v, std::initializer_list<int32_t> list) {
        return std::find(list.begin(), list.end(), v) != list.end();
    };
    std::set<std::pair<int32_t, uint64_t>> rows;
    std::set<T> slotTwoSeen;
    for (int32_t level : {1, 2, 3, 5, 40}) {
        const std::vector<T> one = DailyMissionRules::SlotOneKinds(level);
        std::vector<T> two;
        for (int32_t k : DailyMissionRules::SlotTwoKinds(level)) two.push_back(DailyMissionRules::SlotTwoType(k));
        for (int i = 0; i < 300; ++i) {
            // Every draw gets its own seed, since i stays below 1,000: level 2 uses 2000 to 2299.
            // A failing draw can thus be repeated from its level and i alone, whatever was drawn
            // before it.
            Random::Seed(static_cast<uint32_t>(level * 1000 + i));
            const auto m = DailyMissionRules::Draw(level, tickets);
            SCOPED_TRACE(m[0].Export() + " " + m[1].Export() + " " + m[2].Export() + " " + m[3].Export());
            ASSERT_NE(std::find(one.begin(), one.end(), m[0].missionType), one.end());
            ASSERT_NE(std::find(two.begin(), two.end(), m[1].missionType), two.end());
            for (const DailyMission& x : m) EXPECT_EQ(x.currentValue, 0);
            // Used by the two paid kinds only; for the others the secondary value is no paid
            // ticket and the price is ignored. Ticket 3 with a count of 8 must pay 8 x (5,000 / 5)
            // = 8,000.
            const uint64_t price = m[0].missionGetValueSecondary == 3 ? 5000 : 3000;
            switch (m[0].missionType) {
                case T::SCRATCH_TICKET_COUNT_NO_FREE:
                    EXPECT_TRUE(in(m[0].missionGetValue, {3, 5, 8, 10, 15}));
                    EXPECT_TRUE(in(m[0].missionGetValueSecondary, {0, 3}));
                    EXPECT_EQ(m[0].rewardValue, DailyMissionRules::ScratchCountReward(m[0].missionGetValue, price));
                    break;
                case T::WIN_TICKET_SUM_VALUE_NO_FREE:
                    EXPECT_TRUE(in(m[0].missionGetValueSecondary, {0, 3}));
                    // The remainder is checked before the quotient because whole division would
                    // hide it: 16,000 / 3,000 also gives 5, yet only 15,000 is a valid target for
                    // that factor.
                    EXPECT_EQ(m[0].missionGetValue % static_cast<int32_t>(price), 0);
                    EXPECT_TRUE(in(m[0].missionGetValue / static_cast<int32_t>(price), {3, 5, 10, 15, 20, 25}));
                    EXPECT_EQ(m[0].rewardValue, static_cast<uint64_t>(m[0].missionGetValue / 4));
                    break;
                case T::SCRATCH_TICKET_COUNT_FREE_ONLY:
                    EXPECT_TRUE(in(m[0].missionGetValue, {1, 3, 5}));
                    EXPECT_TRUE(in(m[0].missionGetValueSecondary, {99, 103, 100})) << "from the free order";
                    EXPECT_EQ(m[0].rewardValue, uint64_t(m[0].missionGetValue) * 5000);
                    break;
                // The assertion on slot one's kinds leaves only the level mission here, and only
                // from level 5 on, where that kind opens. It has a single fixed form.
                default:
                    EXPECT_EQ(m[0].Export(), "1;1;-1;0;10000;0;0;0");
                    break;
            }
            slotTwoSeen.insert(m[1].missionType);
            EXPECT_EQ(m[1].missionGetValueSecondary, -1);
            EXPECT_EQ(m[1].rewardValue, DailyMissionRules::SlotTwoReward(m[1].missionType, m[1].missionGetValue));
            EXPECT_EQ(m[2].missionType, T::PYRAMID_REACH_ROW);
            // Target and reward are collected as a pair and compared after the loops, which proves
            // both that no other pairing was drawn and that all three occurred.
            rows.insert({m[2].missionGetValue, m[2].rewardValue});
            EXPECT_EQ(m[3].missionType, T::WATCH_VIDEO);
            EXPECT_TRUE(in(m[3].missionGetValue, {1, 2, 3, 4}));
            EXPECT_EQ(m[3].rewardIsDiamonds, 1);
            EXPECT_EQ(m[3].rewardValue, uint64_t(m[3].missionGetValue) * 10);
            for (int s = 0; s < 3; ++s) EXPECT_EQ(m[static_cast<size_t>(s)].rewardIsDiamonds, 0);
        }
    }
    EXPECT_EQ(rows, (std::set<std::pair<int32_t, uint64_t>>{{2, 5000}, {3, 20000}, {4, 50000}}));
    EXPECT_EQ(slotTwoSeen.size(), 4u);
}

// A kind whose ticket list is empty falls back to one that can be bound, and with no ticket at all to the level
// mission; a free-ticket count with no free order draws from the random picks.
TEST(DailyMissionRules, AKindWithNoTicketToBindFallsBack) {
    MissionTickets noPaid;
    noPaid.freeRandom = {101};
    EXPECT_EQ(DailyMissionRules::DrawSlotOne(T::SCRATCH_TICKET_COUNT_NO_FREE, noPaid).missionType,
              T::SCRATCH_TICKET_COUNT_FREE_ONLY);
    // 101 is the only id on offer, so finding it shows that the paid kind turned into a free count
    // and that the empty free order gave way to the random picks.
    EXPECT_EQ(DailyMissionRules::DrawSlotOne(T::WIN_TICKET_SUM_VALUE_NO_FREE, noPaid).missionGetValueSecondary, 101);
    MissionTickets noFree;
    noFree.paidUnlocked = {{0, 3000}};
    const DailyMission paid = DailyMissionRules::DrawSlotOne(T::SCRATCH_TICKET_COUNT_FREE_ONLY, noFree);
    EXPECT_EQ(paid.missionType, T::SCRATCH_TICKET_COUNT_NO_FREE);
    EXPECT_EQ(paid.missionGetValueSecondary, 0);
    // With all lists empty, each kind ends at the same level mission. DrawSlotOne takes no level,
    // so this last resort can also appear below level 5, where SlotOneKinds does not list it.
    for (T kind : {T::SCRATCH_TICKET_COUNT_NO_FREE, T::WIN_TICKET_SUM_VALUE_NO_FREE, T::SCRATCH_TICKET_COUNT_FREE_ONLY})
        EXPECT_EQ(DailyMissionRules::DrawSlotOne(kind, MissionTickets{}).Export(), "1;1;-1;0;10000;0;0;0");
}

}  // namespace
}  // namespace quibb

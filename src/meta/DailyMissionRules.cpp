/*
 * Builds the four missions of a window, either the fixed first set or a random draw. Draw picks a
 * kind for slots 1 and 2 from the lists their level opens, then each slot's draw method picks a
 * target and derives the reward from it. Nothing is stored here: the caller passes in the level
 * and the tickets and keeps the result.
 */
#include "meta/DailyMissionRules.h"

#include <limits>

#include "core/GameUtils.h"
#include "platform/base/Random.h"

namespace quibb {

namespace {

DailyMission Mission(DailyMissionType type, int32_t target, int32_t secondary, uint64_t reward, bool diamonds) {
    DailyMission m;
    m.missionType = type;
    m.missionGetValue = target;
    m.missionGetValueSecondary = secondary;
    m.rewardValue = reward;
    m.rewardIsDiamonds = diamonds ? 1 : 0;
    return m;
}

// Wraps a braced list in a vector for the random pick; the list must hold at least one value.
template <class T>
T Pick(std::initializer_list<T> values) {
    return GameUtils::GetRandomItemFromList(std::vector<T>(values));
}

}  // namespace

// Fixed values rather than draws, with a third mission of a kind that Draw does not produce.
std::array<DailyMission, 4> DailyMissionRules::FirstWindow() {
    return {Mission(DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE, 5, 0, 2000, false),
            Mission(DailyMissionType::BINGO_BET_SUM, 4000, -1, 1000, false),
            Mission(DailyMissionType::PYRAMID_PLAY_BET_VALUE_COUNT, 10, 2000, 5000, false),
            Mission(DailyMissionType::WATCH_VIDEO, 1, -1, 10, true)};
}

// Level 1 has two kinds, levels 2 to 4 have three, and from level 5 there are four.
std::vector<DailyMissionType> DailyMissionRules::SlotOneKinds(int32_t level) {
    std::vector<DailyMissionType> kinds = {DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE,
                                           DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY};
    if (level > 1) kinds.push_back(DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE);
    if (level > 4) kinds.push_back(DailyMissionType::REACH_NEXT_LEVEL);
    return kinds;
}

// Level 1 gives {0}, level 2 gives {0, 2} and level 3 upward {0, 2, 1, 3}. The values are kinds
// for SlotTwoType, not mission types.
std::vector<int32_t> DailyMissionRules::SlotTwoKinds(int32_t level) {
    std::vector<int32_t> kinds = {0};
    if (level > 1) kinds.push_back(2);
    if (level > 2) {
        kinds.push_back(1);
        kinds.push_back(3);
    }
    return kinds;
}

DailyMissionType DailyMissionRules::SlotTwoType(int32_t kind) {
    switch (kind) {
        case 1:
            return DailyMissionType::BINGO_OPEN_CHESTS;
        case 2:
            return DailyMissionType::BINGO_GET_BINGOS;
        case 3:
            return DailyMissionType::PYRAMID_OPEN_CHESTS;
        default:
            return DailyMissionType::BINGO_BET_SUM;
    }
}

// The division comes first, so a remainder of the price is lost: 5 tickets at 2000 pay 5 x 400 =
// 2000, 5 tickets at 7 pay 5, and a price below 5 pays nothing.
uint64_t DailyMissionRules::ScratchCountReward(int32_t target, uint64_t price) {
    return static_cast<uint64_t>(target > 0 ? target : 0) * (price / 5);
}

int32_t DailyMissionRules::WinSumTarget(int32_t k, uint64_t price) {
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    if (k <= 0) return 0;
    const uint64_t kk = static_cast<uint64_t>(k);
    // Compares by division so that the product is never formed when it would not fit. With k = 25
    // the limit is 85,899,345: a price of 85,000,000 gives 2,125,000,000, while 100,000,000 gives
    // the cap of 2,147,483,647.
    if (price > kMax / kk) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(kk * price);
}

// A bet sum of 25,000 pays 6,250, 20 bingos pay 100,000 and 50 chests pay 50,000. A negative
// target counts as 0.
uint64_t DailyMissionRules::SlotTwoReward(DailyMissionType type, int32_t target) {
    const uint64_t t = static_cast<uint64_t>(target > 0 ? target : 0);
    switch (type) {
        case DailyMissionType::BINGO_BET_SUM:
            return t / 4;
        case DailyMissionType::BINGO_OPEN_CHESTS:
        case DailyMissionType::PYRAMID_OPEN_CHESTS:
            return t * 1000;
        case DailyMissionType::BINGO_GET_BINGOS:
            return t * 5000;
        default:
            return 0;
    }
}

DailyMission DailyMissionRules::DrawSlotOne(DailyMissionType kind, const MissionTickets& tickets) {
    const std::vector<int32_t>& free = tickets.freeOrder.empty() ? tickets.freeRandom : tickets.freeOrder;
    const bool needsPaid = kind == DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE ||
                           kind == DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE;
    // These two checks make sure that the list a case below picks from is not empty. The first
    // turns to free tickets only when there are some, so the second cannot send the kind back to
    // paid ones.
    if (needsPaid && tickets.paidUnlocked.empty())
        kind = free.empty() ? DailyMissionType::REACH_NEXT_LEVEL : DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY;
    if (kind == DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY && free.empty())
        kind = tickets.paidUnlocked.empty() ? DailyMissionType::REACH_NEXT_LEVEL
                                            : DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE;
    switch (kind) {
        case DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE: {
            const int32_t target = Pick({3, 5, 8, 10, 15});
            const MissionTickets::Paid t = GameUtils::GetRandomItemFromList(tickets.paidUnlocked);
            return Mission(kind, target, t.id, ScratchCountReward(target, t.price), false);
        }
        case DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE: {
            // The ticket is drawn before the target because its price sets the target: k = 10 at a
            // price of 2000 asks for 20,000 in wins and pays a quarter, 5,000. The ticket's id
            // goes along as the secondary value.
            const MissionTickets::Paid t = GameUtils::GetRandomItemFromList(tickets.paidUnlocked);
            const int32_t target = WinSumTarget(Pick({3, 5, 10, 15, 20, 25}), t.price);
            return Mission(kind, target, t.id, WinSumReward(target), false);
        }
        case DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY: {
            const int32_t target = Pick({1, 3, 5});
            return Mission(kind, target, GameUtils::GetRandomItemFromList(free), FreeCountReward(target), false);
        }
        default:
            return Mission(DailyMissionType::REACH_NEXT_LEVEL, 1, -1, 10000, false);
    }
}

DailyMission DailyMissionRules::DrawSlotTwo(int32_t kind) {
    const DailyMissionType type = SlotTwoType(kind);
    int32_t target = 0;
    switch (type) {
        case DailyMissionType::BINGO_BET_SUM:
            target = Pick({25000, 75000, 200000, 500000});
            break;
        case DailyMissionType::BINGO_GET_BINGOS:
            target = Pick({3, 5, 10, 15, 20});
            break;
        // Both chest kinds share these targets.
        default:
            target = Pick({10, 20, 40, 50, 75, 100});
            break;
    }
    return Mission(type, target, -1, SlotTwoReward(type, target), false);
}

DailyMission DailyMissionRules::DrawSlotThree() {
    static constexpr std::array<std::pair<int32_t, uint64_t>, 3> kRows = {{{2, 5000}, {3, 20000}, {4, 50000}}};
    // The index relies on Range leaving out its upper bound, as there are three rows, 0 to 2.
    // Target and reward are drawn as a pair, so row 3 pays 20,000 every time.
    const auto& [row, reward] = kRows[static_cast<size_t>(Random::Range(0, 3))];
    return Mission(DailyMissionType::PYRAMID_REACH_ROW, row, -1, reward, false);
}

// Pays 10 diamonds a video, so a target of 3 pays 30.
DailyMission DailyMissionRules::DrawSlotFour() {
    const int32_t target = Pick({1, 2, 3, 4});
    return Mission(DailyMissionType::WATCH_VIDEO, target, -1, static_cast<uint64_t>(target) * 10, true);
}

std::array<DailyMission, 4> DailyMissionRules::Draw(int32_t level, const MissionTickets& tickets) {
    std::array<DailyMission, 4> m;
    m[0] = DrawSlotOne(GameUtils::GetRandomItemFromList(SlotOneKinds(level)), tickets);
    m[1] = DrawSlotTwo(GameUtils::GetRandomItemFromList(SlotTwoKinds(level)));
    m[2] = DrawSlotThree();
    m[3] = DrawSlotFour();
    return m;
}

}  // namespace quibb

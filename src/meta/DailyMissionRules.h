#pragma once
// The rules of the daily missions, apart from any screen: the mission window, the fixed set of the player's first
// window, the kinds a level opens per slot, and each kind's target and reward. Slot 1 asks for ticket play, slot 2
// for Bingo (or Pyramid chests), slot 3 for the Pyramid, slot 4 for rewarded videos.
#include <array>
#include <cstdint>
#include <vector>

#include "record/DailyMission.h"

namespace quibb {

// The tickets missions may be bound to: only tickets that have a card in the list.
struct MissionTickets {
    struct Paid {
        int32_t id = 0;
        uint64_t price = 0;
    };
    // Paid tickets unlocked at the player's level.
    std::vector<Paid> paidUnlocked;
    // The free-ticket order of the list, and the list's random picks for when that order is empty.
    std::vector<int32_t> freeOrder;
    std::vector<int32_t> freeRandom;
};

class DailyMissionRules {
public:
    // 23 h 59 min 59 s.
    static constexpr int64_t kWindowMillis = 86'399'000;

    // The window started at `start` runs while now - start is below the duration; a start in the future (the clock
    // set back) counts as running.
    static bool WindowRuns(int64_t start, int64_t now, int64_t duration = kWindowMillis) {
        return now - start < duration;
    }

    // The four missions of the player's first window.
    static std::array<DailyMission, 4> FirstWindow();
    // The kinds slot 1 and slot 2 may draw at a level: mission types for slot 1; for slot 2 its own numbers, 0
    // BINGO_BET_SUM, 1 BINGO_OPEN_CHESTS, 2 BINGO_GET_BINGOS, 3 PYRAMID_OPEN_CHESTS, in the order the list is built.
    static std::vector<DailyMissionType> SlotOneKinds(int32_t level);
    static std::vector<int32_t> SlotTwoKinds(int32_t level);
    static DailyMissionType SlotTwoType(int32_t kind);

    // Rewards in coins.
    // A count of paid tickets: target x (price / 5), the division in whole numbers.
    static uint64_t ScratchCountReward(int32_t target, uint64_t price);
    // A win-sum target: k x price, held at the largest 32-bit value.
    static int32_t WinSumTarget(int32_t k, uint64_t price);
    static uint64_t WinSumReward(int32_t target) { return target > 0 ? static_cast<uint64_t>(target / 4) : 0; }
    static uint64_t FreeCountReward(int32_t target) { return static_cast<uint64_t>(target) * 5000; }
    static uint64_t SlotTwoReward(DailyMissionType type, int32_t target);

    // A new window's missions drawn for the level. A kind that needs a ticket when there is none to bind falls back:
    // a paid-ticket kind to a free-ticket count, a free-ticket count to a paid-ticket count, and with no ticket at
    // all to REACH_NEXT_LEVEL.
    static std::array<DailyMission, 4> Draw(int32_t level, const MissionTickets& tickets);
    static DailyMission DrawSlotOne(DailyMissionType kind, const MissionTickets& tickets);
    static DailyMission DrawSlotTwo(int32_t kind);
    static DailyMission DrawSlotThree();
    static DailyMission DrawSlotFour();
};

}  // namespace quibb

#pragma once
// One daily mission and its stored text form: the eight fields as decimal integers joined by ";".
#include <cstdint>
#include <string>
#include <string_view>

namespace quibb {

enum class DailyMissionType : int32_t {
    SCRATCH_TICKET_COUNT_NO_FREE = 0,
    REACH_NEXT_LEVEL = 1,
    WIN_TICKET_SUM_VALUE_NO_FREE = 2,
    SCRATCH_TICKET_COUNT_FREE_ONLY = 3,
    BINGO_BET_SUM = 4,
    BINGO_OPEN_CHESTS = 5,
    BINGO_GET_BINGOS = 6,
    PYRAMID_OPEN_CHESTS = 7,
    PYRAMID_REACH_ROW = 8,
    PYRAMID_PLAY_BET_VALUE_COUNT = 9,
    WATCH_VIDEO = 10,
    NULL_ = 11,
};

class DailyMission {
public:
    DailyMissionType missionType = DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE;
    int32_t missionGetValue = 0;
    // A ticket id or a bet; -1 = any.
    int32_t missionGetValueSecondary = -1;
    int32_t rewardIsDiamonds = 0;
    uint64_t rewardValue = 0;
    int32_t currentValue = 0;
    int32_t currentValueSecondary = 0;
    int32_t claimed = 0;

    bool operator==(const DailyMission&) const = default;
    std::string Export() const;
    // Fills this mission from a text form and returns it. Throws std::invalid_argument when the text has fewer than
    // eight pieces or a piece is not a number; pieces after the eighth are ignored.
    DailyMission& Import(std::string_view text);
};

}  // namespace quibb

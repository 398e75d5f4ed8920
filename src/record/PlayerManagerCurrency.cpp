// The player record's coins, diamonds and daily-mission progress: the only ways they change.
#include <limits>
#include <string>

#include "core/Particles3D.h"
#include "platform/base/Log.h"
#include "record/PlayerManager.h"

namespace quibb {

namespace {

// Keeps only the low 32 bits, for the particle and event calls that take a 32-bit count.
// 3,000,000,000 comes out as -1,294,967,296, while the balance itself changes by the full 64-bit
// amount.
int32_t Low32(uint64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// value - amount, or 0 (logged) when the amount is more than the value: a balance never wraps around.
uint64_t Take(uint64_t value, uint64_t amount, const char* what) {
    // Compared before subtracting, because unsigned subtraction would wrap: removing 80 from 50
    // fails this test and gives 0, while removing 50 from 50 passes and gives 0 without a log
    // line.
    if (amount <= value) return value - amount;
    Log::Error(std::string("PlayerManager: removing ") + std::to_string(amount) + " " + what + " from a balance of " +
               std::to_string(value) + "; the balance becomes 0");
    return 0;
}

// value + amount, or the largest count (logged) when the sum would not fit: a balance never wraps around to a small
// number.
uint64_t Give(uint64_t value, uint64_t amount, const char* what) {
    // The room left is compared instead of the sum, since the sum could already have wrapped. With
    // 10 left below the maximum, adding 10 fits exactly and adding 11 returns the maximum.
    if (amount <= std::numeric_limits<uint64_t>::max() - value) return value + amount;
    Log::Warning(std::string("PlayerManager: adding ") + std::to_string(amount) + " " + what + " to a balance of " +
                 std::to_string(value) + " passes the largest count; the balance stays at it");
    return std::numeric_limits<uint64_t>::max();
}

// Adds in 64 bits, where two 32-bit values cannot overflow, then clamps to the 32-bit range:
// 2,147,483,600 + 100 gives 2,147,483,647 and not a negative number.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

const char* TypeName(DailyMissionType t) {
    switch (t) {
        case DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE:
            return "SCRATCH_TICKET_COUNT_NO_FREE";
        case DailyMissionType::REACH_NEXT_LEVEL:
            return "REACH_NEXT_LEVEL";
        case DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE:
            return "WIN_TICKET_SUM_VALUE_NO_FREE";
        case DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY:
            return "SCRATCH_TICKET_COUNT_FREE_ONLY";
        case DailyMissionType::BINGO_BET_SUM:
            return "BINGO_BET_SUM";
        case DailyMissionType::BINGO_OPEN_CHESTS:
            return "BINGO_OPEN_CHESTS";
        case DailyMissionType::BINGO_GET_BINGOS:
            return "BINGO_GET_BINGOS";
        case DailyMissionType::PYRAMID_OPEN_CHESTS:
            return "PYRAMID_OPEN_CHESTS";
        case DailyMissionType::PYRAMID_REACH_ROW:
            return "PYRAMID_REACH_ROW";
        case DailyMissionType::PYRAMID_PLAY_BET_VALUE_COUNT:
            return "PYRAMID_PLAY_BET_VALUE_COUNT";
        case DailyMissionType::WATCH_VIDEO:
            return "WATCH_VIDEO";
        case DailyMissionType::NULL_:
            return "NULL";
    }
    // A value that matches no case leaves the switch and gets the same text as NULL_.
    return "NULL";
}

}  // namespace

void PlayerManager::AddCoins(uint64_t value, int accrualType, bool show3Dparticles) {
    PlayerData& p = Data();
    // The balance is updated before the particles and the event, so a listener that reads it sees
    // the new amount. The event carries the amount asked for, even when Give capped the balance.
    // Save is not called here, unlike in ProcessMission.
    p.currentMoney = Give(p.currentMoney.Get(), value, "coins");
    if (show3Dparticles) Particles3D::PlayCoins(Low32(value));
    onCoinsAdded.Invoke(Low32(value), accrualType);
}

void PlayerManager::AddDiamonds(uint64_t value, int accrualType, bool show3Dparticles) {
    PlayerData& p = Data();
    p.currentDiamonds = Give(p.currentDiamonds.Get(), value, "diamonds");
    if (show3Dparticles) Particles3D::PlayGems(Low32(value));
    onDiamondsAdded.Invoke(Low32(value), accrualType);
}

void PlayerManager::AddDiamonds(int32_t value, int accrualType, bool show3Dparticles) {
    AddDiamonds(static_cast<uint64_t>(static_cast<int64_t>(value)), accrualType, show3Dparticles);
}

void PlayerManager::RemoveCoins(uint64_t value, int /*accrualType*/) {
    PlayerData& p = Data();
    // Removing raises no event and plays no particles, and the accrual type has no effect on the
    // result.
    p.currentMoney = Take(p.currentMoney.Get(), value, "coins");
}

void PlayerManager::RemoveCoins(int32_t value) {
    RemoveCoins(static_cast<uint64_t>(static_cast<int64_t>(value)), Earned);
}

void PlayerManager::RemoveDiamonds(uint64_t value, int /*accrualType*/) {
    PlayerData& p = Data();
    p.currentDiamonds = Take(p.currentDiamonds.Get(), value, "diamonds");
}

void PlayerManager::RemoveDiamonds(int32_t value) {
    RemoveDiamonds(static_cast<uint64_t>(static_cast<int64_t>(value)), Earned);
}

// Adds progress to the daily missions of the given type. More than one slot can hold that type,
// and each one that passes the checks advances in the same call.
void PlayerManager::ProcessMission(DailyMissionType type, int32_t valueToAdd, int32_t secondaryCompare) {
    PlayerData& p = Data();
    // Pointers into the record itself, so assigning to `text` below changes the player's data
    // directly.
    std::string* slots[4] = {&p.dailyMission1, &p.dailyMission2, &p.dailyMission3, &p.dailyMission4};
    DailyMission m;
    for (int slot = 1; slot <= 4; ++slot) {
        std::string& text = *slots[slot - 1];
        // "-1" marks a slot without a mission yet.
        if (text == "-1") continue;
        try {
            m.Import(text);
        } catch (const std::exception& e) {
            // The unreadable text stays in its slot unchanged, and the remaining slots are still
            // processed.
            Log::Warning("ProcessMission: daily mission " + std::to_string(slot) + " (\"" + text +
                         "\") cannot be read and is skipped: " + e.what());
            continue;
        }
        if (m.missionType != type) continue;
        // A secondary value of -1 accepts any secondaryCompare; otherwise the two must be equal.
        const bool secondaryMatches =
            m.missionGetValueSecondary == -1 || m.missionGetValueSecondary == secondaryCompare;
        // Only slots 1 and 3 apply the secondary condition; slots 2 and 4 advance on the type
        // alone. With a stored secondary value of 5 and a secondaryCompare of 3, slot 1 is skipped
        // but slot 2 counts.
        if ((slot == 1 || slot == 3) && !secondaryMatches) continue;
        if (slot == 3 && type == DailyMissionType::PYRAMID_REACH_ROW) {
            // Here valueToAdd is a row reached, not an increment, so the best one is kept: row 4
            // followed by row 3 leaves 4.
            if (valueToAdd > m.currentValue) m.currentValue = valueToAdd;
        } else {
            m.currentValue = SaturatingAdd(m.currentValue, valueToAdd);
        }
        // Progress lives in the slot's text, so the changed mission has to be written back;
        // without this the new value would be lost with `m`.
        text = m.Export();
        if (slot == 4) Log::Info(std::string(TypeName(type)) + " | " + std::to_string(m.currentValue) + " | " + text);
    }
    // One save after the loop covers all four slots, and it runs even when no mission advanced.
    Save();
}

}  // namespace quibb

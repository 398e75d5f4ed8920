/*
 * Holds the record's values, with initialisers that double as the defaults for loading:
 * PlayerManager::Load reads them from a second, untouched instance. A field's type picks its
 * store, Obscured and uint64_t going to the obscured one, so changing a type moves the key. A
 * field is loaded and saved only if kRecordKeys lists it.
 */
#pragma once
// The player's whole saved record. Created only by PlayerManager::Load; every subsystem reads and writes it
// directly. Money and the level counters are kept encoded in memory.
#include <cstdint>
#include <string>

#include "platform/store/Obscured.h"

namespace quibb {

class PlayerData {
public:
    int32_t gdprConsent = 0;
    int32_t gdprConsentAnswered = 0;
    int32_t startCounter = 0;
    Obscured<uint64_t> currentMoney{23000};
    Obscured<int32_t> ticketBundleVersion{0};
    int32_t sounds = 1;
    int32_t notifications = 1;
    int32_t power_saver = 0;
    Obscured<int32_t> openedTicketsGlobalCount{0};
    Obscured<int32_t> currentLevel{1};
    Obscured<int32_t> currentXp{0};
    // While this is 1, each Load overwrites selectedLanguage with the detected id; SwitchLanguage
    // sets it to 0.
    int32_t autoLanguage = 1;
    int32_t selectedLanguage = 0;
    std::string dailyMissionsStart = "-1";
    // "-1" is one piece, not eight, so DailyMission::Import throws on it.
    std::string dailyMission1 = "-1";
    std::string dailyMission2 = "-1";
    std::string dailyMission3 = "-1";
    std::string dailyMission4 = "-1";
    int32_t freePiggyBreaks = 0;
    Obscured<uint64_t> currentDiamonds{50};
    uint64_t piggyBankDiamonds = 0;
    uint64_t piggyBankMoney = 0;
    int32_t removeAds = 0;
    int32_t profilePlayerAvatarID = 0;
    std::string profilePlayerName = "Anonymous";
    int32_t loginProvider = -1;
    // Upper bound for AddSlotSpins; Load raises it to 100.
    int32_t slot_MaxSpinsLimit = 50;
    int32_t slot_AvailableSpins = 5;
    int32_t slot_SumOfBets = 1;
    int32_t slot_SumOfWins = 1;
    float slot_RoiRatio = 1.0f;
    std::string slot_RefillTimeStart = "-1";
    int32_t slot_RefillDayCount = 0;
    int32_t unlockedVersusTap = 0;
    int32_t selectedAssistant = 0;
    int32_t slotTutorial = 0;
    int32_t bingoTutorial = 0;
    int32_t pyramidTutorial = 0;
    int32_t versusTutorial = 0;
    int32_t tasksTutorial = 0;
    int32_t rewardedAdsCount = 0;
};

}  // namespace quibb

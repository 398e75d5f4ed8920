#pragma once
// The game's analytics reports: one function per custom event, in the order of their parameters, plus the
// tutorial, level-up and currency-spend reports. Each goes to the hub's analytics manager and is dropped when the
// hub or its analytics service has not started.
#include <cstdint>
#include <string_view>

#include "platform/outside/AdService.h"

namespace quibb {

class AnalyticsManager;

class AnalyticsEvents {
public:
    // "Rate": "State" = the answer ("yes" or "no").
    static void RateDialog(std::string_view answer);
    // "Ticket": "ID", "Name" ("free_" + name for a free ticket; the caller passes the name it reports).
    static void TicketBuy(int32_t ticketID, std::string_view ticketName);
    // "TicketEnd": "Type" = ticket name, "Profit" = win minus price.
    static void TicketEnd(std::string_view ticketName, int64_t profit);
    // "DailyTaskClaim": "Slot", "Level", "Reward".
    static void DailyTaskClaim(int32_t slot, int32_t level, int64_t reward);
    // "BingoStart": "GameType", "Entry", "ChestType", "ChestCount".
    static void BingoStart(int32_t gameType, uint64_t entryPrice, int32_t chestType, int32_t chestCount);
    // "BingoEnd": "Entry", "Profit", "Bingos".
    static void BingoEnd(uint64_t entryPrice, int32_t bingos, int64_t profit);
    // "PyramidStart": "Entry", "ChestType", "ChestCount".
    static void PyramidStart(uint64_t entryPrice, int32_t chestType, int32_t chestCount);
    // "PyramidEnd": "Entry", "Profit", "ReachRow".
    static void PyramidEnd(uint64_t entryPrice, int64_t profit, int32_t reachRow);
    // "DiamondSpend": "Placement", "Count"; not sent when count is 0.
    static void DiamondSpend(std::string_view placement, int32_t count);
    // "SlotSpin": "Win".
    static void SlotSpin(int64_t winValue);
    // "RewardCard": "id" = the VIP card, "slot" = the uncovered part of it.
    static void RewardCard(int32_t id, int32_t slot);
    // "SelectedAssistant": "id".
    static void SelectedAssistant(int32_t id);
    // "GDPR": "State" = "show" / "confirm".
    static void GDPRShow();
    static void GDPRShown() { GDPRShow(); }
    static void GDPRYes();

    // The level-up report: "coins" = coins / 1000 (at most the largest signed 32-bit value), "diamonds".
    static void LevelUp(int32_t newLevel, uint64_t coins, uint64_t diamonds);
    // -1 tutorial start, -2 tutorial finish, any other value a tutorial step (numbered from 1).
    static void Tutorial(int step);
    // A payment in coins (or diamonds when gems); sent only when amount and price are above 0.
    static void TrackCurrencySpent(std::string_view purchaseName, std::string_view purchaseType, int amountPurchased,
                                   uint64_t price, bool gems = false);
    // Called on every coin and diamond gain; they send nothing.
    static void EconomyEventCoins(int32_t /*value*/, int /*accrualType*/) {}
    static void EconomyEventDiamonds(int32_t /*value*/, int /*accrualType*/) {}

    // Ads: the "Ads" event of a shown ad ("Type" then "Placement"), the attribution milestone of the rewards
    // earned so far, and ad revenue (to attribution, then to the analytics back end).
    static void LogRewarded(std::string_view placement);
    static void LogInterstitial(std::string_view placement);
    static void TrackAdWatched(int32_t count);
    static void TrackAdRevenue(const AdImpression& impression);

private:
    static AnalyticsManager* Manager();
};

}  // namespace quibb

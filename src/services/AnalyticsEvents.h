#pragma once
// Analytics events. Placeholder until the service layer is built: events go nowhere (the rating answer only to
// the debug log).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/services/AdService.h"

namespace quibb {

class AnalyticsEvents {
public:
    static void GDPRYes() {}
    static void GDPRShown() {}
    // The rating prompt's answer, "yes" or "no": event "Rate" with "State".
    static void RateDialog(std::string_view answer) { Log::Debug("Analytics: Rate State=" + std::string(answer)); }
    static void Tutorial(int /*step*/) {}
    static void EconomyEventCoins(int32_t /*amount*/, int /*accrualType*/) {}
    static void EconomyEventDiamonds(int32_t /*amount*/, int /*accrualType*/) {}
    static void TrackCurrencySpent(std::string_view /*name*/, std::string_view /*type*/, int /*amount*/,
                                   uint64_t /*price*/) {}
    static void TicketBuy(int32_t /*id*/, std::string_view /*name*/) {}
    static void TicketEnd(std::string_view /*name*/, int64_t /*profit*/) {}
    // The level reached, with the balances at the level-up.
    static void LevelUp(int /*newLevel*/, uint64_t /*coins*/, uint64_t /*diamonds*/) {}
    // Ads: the "Ads" event of a shown ad, the attribution milestone of the rewards earned so far, and ad revenue
    // (to attribution, then to the analytics back end).
    static void LogRewarded(std::string_view /*placement*/) {}
    static void LogInterstitial(std::string_view /*placement*/) {}
    static void TrackAdWatched(int32_t /*count*/) {}
    static void TrackAdRevenue(const AdImpression& /*impression*/) {}
};

}  // namespace quibb

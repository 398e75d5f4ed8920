#pragma once
// Analytics events. Placeholder until the service layer is built: events go nowhere.

#include <cstdint>
#include <string_view>

namespace quibb {

class AnalyticsEvents {
public:
    static void GDPRYes() {}
    static void GDPRShown() {}
    static void Tutorial(int /*step*/) {}
    static void EconomyEventCoins(int32_t /*amount*/, int /*accrualType*/) {}
    static void EconomyEventDiamonds(int32_t /*amount*/, int /*accrualType*/) {}
    static void TrackCurrencySpent(std::string_view /*name*/, std::string_view /*type*/, int /*amount*/,
                                   uint64_t /*price*/) {}
    static void TicketBuy(int32_t /*id*/, std::string_view /*name*/) {}
    static void TicketEnd(std::string_view /*name*/, int64_t /*profit*/) {}
    // The level reached, with the balances at the level-up.
    static void LevelUp(int /*newLevel*/, uint64_t /*coins*/, uint64_t /*diamonds*/) {}
};

}  // namespace quibb

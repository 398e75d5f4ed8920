/*
 * Turns game happenings into named events with typed parameters and hands them to the hub's
 * services. The custom events build their list with Num and Txt and go through Send, while
 * level-ups, tutorial progress and currency payments call dedicated manager methods. Ad milestones
 * and ad revenue bypass the analytics manager and go to the attribution and back-end services. The
 * hub is looked up again on each call, so no pointer to it is kept between reports.
 */
#include "services/AnalyticsEvents.h"

#include <limits>
#include <string>
#include <vector>

#include "services/AnalyticsManager.h"
#include "services/ZorvManager.h"

namespace quibb {

namespace {

// Numbers travel as signed 64-bit values; an unsigned amount beyond that range is sent as the largest one.
int64_t Signed(uint64_t v) {
    // The comparison is made in unsigned form, before the cast, so 9223372036854775808 becomes
    // 9223372036854775807 instead of a negative number.
    return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                          : static_cast<int64_t>(v);
}

AnalyticsParam Num(const char* name, int64_t v) {
    return {name, v};
}
// The text is copied into the parameter, so it does not depend on how long the caller's buffer
// lives.
AnalyticsParam Txt(const char* name, std::string_view v) {
    return {name, std::string(v)};
}

// A null manager means there is no hub, and the event is dropped. Whether the service has started
// is decided later, in CustomEvent.
void Send(AnalyticsManager* m, const char* event, std::vector<AnalyticsParam> params) {
    if (m) m->CustomEvent(event, params);
}

}  // namespace

AnalyticsManager* AnalyticsEvents::Manager() {
    ZorvManager* hub = ZorvManager::Instance();
    return hub ? &hub->Analytics() : nullptr;
}

void AnalyticsEvents::RateDialog(std::string_view answer) {
    Send(Manager(), "Rate", {Txt("State", answer)});
}

void AnalyticsEvents::TicketBuy(int32_t ticketID, std::string_view ticketName) {
    Send(Manager(), "Ticket", {Num("ID", ticketID), Txt("Name", ticketName)});
}

void AnalyticsEvents::TicketEnd(std::string_view ticketName, int64_t profit) {
    Send(Manager(), "TicketEnd", {Txt("Type", ticketName), Num("Profit", profit)});
}

void AnalyticsEvents::DailyTaskClaim(int32_t slot, int32_t level, int64_t reward) {
    Send(Manager(), "DailyTaskClaim", {Num("Slot", slot), Num("Level", level), Num("Reward", reward)});
}

void AnalyticsEvents::BingoStart(int32_t gameType, uint64_t entryPrice, int32_t chestType, int32_t chestCount) {
    Send(Manager(), "BingoStart",
         {Num("GameType", gameType), Num("Entry", Signed(entryPrice)), Num("ChestType", chestType),
          Num("ChestCount", chestCount)});
}

// The arguments take bingos before profit, but the event sends Profit before Bingos; keep the two
// orders apart when editing.
void AnalyticsEvents::BingoEnd(uint64_t entryPrice, int32_t bingos, int64_t profit) {
    Send(Manager(), "BingoEnd", {Num("Entry", Signed(entryPrice)), Num("Profit", profit), Num("Bingos", bingos)});
}

void AnalyticsEvents::PyramidStart(uint64_t entryPrice, int32_t chestType, int32_t chestCount) {
    Send(Manager(), "PyramidStart",
         {Num("Entry", Signed(entryPrice)), Num("ChestType", chestType), Num("ChestCount", chestCount)});
}

void AnalyticsEvents::PyramidEnd(uint64_t entryPrice, int64_t profit, int32_t reachRow) {
    Send(Manager(), "PyramidEnd", {Num("Entry", Signed(entryPrice)), Num("Profit", profit), Num("ReachRow", reachRow)});
}

void AnalyticsEvents::DiamondSpend(std::string_view placement, int32_t count) {
    // Only zero is filtered out; a negative count would be sent as it is.
    if (count == 0) return;
    Send(Manager(), "DiamondSpend", {Txt("Placement", placement), Num("Count", count)});
}

void AnalyticsEvents::SlotSpin(int64_t winValue) {
    Send(Manager(), "SlotSpin", {Num("Win", winValue)});
}

// The keys here are lower case, unlike "ID" and "Slot" in other events, and JSON keys are
// case-sensitive, so changing the case would change the event's fields.
void AnalyticsEvents::RewardCard(int32_t id, int32_t slot) {
    Send(Manager(), "RewardCard", {Num("id", id), Num("slot", slot)});
}

void AnalyticsEvents::SelectedAssistant(int32_t id) {
    Send(Manager(), "SelectedAssistant", {Num("id", id)});
}

void AnalyticsEvents::GDPRShow() {
    Send(Manager(), "GDPR", {Txt("State", "show")});
}

void AnalyticsEvents::GDPRYes() {
    Send(Manager(), "GDPR", {Txt("State", "confirm")});
}

void AnalyticsEvents::LevelUp(int32_t newLevel, uint64_t coins, uint64_t diamonds) {
    AnalyticsManager* m = Manager();
    if (!m) return;
    // Thousands of coins, held at the largest signed 32-bit value rather than wrapped into a negative number.
    const uint64_t thousands = coins / 1000;
    // Clamping happens while the value is still 64 bits wide. 2,500,999 coins are reported as
    // 2500; 3,000,000,000,000 coins give 3,000,000,000 thousands, which is reported as 2147483647.
    const int32_t reported = thousands > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                 ? std::numeric_limits<int32_t>::max()
                                 : static_cast<int32_t>(thousands);
    m->LevelUp(newLevel, reported, Signed(diamonds));
}

void AnalyticsEvents::Tutorial(int step) {
    AnalyticsManager* m = Manager();
    if (!m) return;
    if (step == -1) {
        m->LogTutorialStart();
    } else if (step == -2) {
        m->LogTutorialFinish();
    } else {
        // Zero and values below -2 also land here; LogTutorialStep rejects them with an error
        // message.
        m->LogTutorialStep(step);
    }
}

void AnalyticsEvents::LogRewarded(std::string_view placement) {
    if (AnalyticsManager* m = Manager()) m->LogRewarded(placement);
}

void AnalyticsEvents::LogInterstitial(std::string_view placement) {
    if (AnalyticsManager* m = Manager()) m->LogInterstitial(placement);
}

void AnalyticsEvents::TrackAdWatched(int32_t count) {
    // Goes straight to attribution, so it does not depend on the analytics manager having been
    // started.
    if (ZorvManager* hub = ZorvManager::Instance()) hub->Attribution().TrackAdWatched(count);
}

void AnalyticsEvents::TrackAdRevenue(const AdImpression& impression) {
    ZorvManager* hub = ZorvManager::Instance();
    if (!hub) return;
    // Attribution is told first and unconditionally; the back end then applies its own check, so
    // an unusable back end does not hold back the attribution report.
    hub->Attribution().TrackAdRevenue(impression);
    hub->AnalyticsBackend().TrackAdRevenue(impression.adUnitId, impression);
}

void AnalyticsEvents::TrackCurrencySpent(std::string_view purchaseName, std::string_view purchaseType,
                                         int amountPurchased, uint64_t price, bool gems) {
    // Tested before the price is converted, so an empty or free purchase leaves no record. A price
    // above the signed range is held at the maximum by Signed.
    if (amountPurchased <= 0 || price == 0) return;
    if (AnalyticsManager* m = Manager())
        m->VirtualCurrencyPayment(purchaseName, purchaseType, amountPurchased, Signed(price),
                                  gems ? "diamonds" : "coins");
}

}  // namespace quibb

/*
 * Turns ticket definitions and the player's opened-ticket counts into label texts, and opens and
 * closes the statistics screen. Show loads the pictures, lets FillData refresh the panels and then
 * fades the canvas in. FillData pairs panel i with ticket i of the menu and calls ImportData,
 * which writes the strings worked out by TicketStatsTexts::Of. Hide fades out and, unless it is
 * instant, ends in Unload.
 */
#include "tickets/StatsUI.h"

#include <algorithm>

#include "core/TextUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

// For prizes {100, 20}, counts {1, 3, 6} and a price of 10, the total is 10 cards, the coins spent
// are 100 and the sum won is 1*100 + 3*20 = 160.
TicketStatsTexts TicketStatsTexts::Of(const TicketData& data, const std::vector<int32_t>& counts, size_t rows) {
    TicketStatsTexts t;
    t.name = data.ticketName;
    const uint64_t price = data.price.Get();
    t.price = TextUtils::SeparateTousands(price);
    t.prizes.assign(rows, "");
    t.opened.assign(rows, "");
    const size_t levels = data.winPrices.size();
    // The clamp comes before the cast because -1 turned into uint64_t would be a huge number.
    auto count = [&](size_t i) -> uint64_t {
        return i < counts.size() ? static_cast<uint64_t>(std::max(0, counts[i])) : 0;
    };
    uint64_t sumOfWins = 0;
    for (size_t i = 0; i < levels; ++i) {
        if (i < rows) {
            t.prizes[i] = TextUtils::SeparateTousands(data.winPrices[i]);
            t.opened[i] = TextUtils::SeparateTousands(count(i));
        }
        // Stands outside the row check, so a win level that has no row in the table still adds to
        // the sum.
        sumOfWins += count(i) * data.winPrices[i];
    }
    // Every count, the losses (the entry after the levels) included.
    uint64_t total = 0;
    for (size_t i = 0; i < std::max(counts.size(), levels + 1); ++i) total += count(i);
    t.totalScratched = TextUtils::SeparateTousands(total);
    t.coinsSpent = TextUtils::SeparateTousands(total * price);
    t.sumOfWins = TextUtils::SeparateTousands(sumOfWins);
    return t;
}

void TicketBackSide::ImportData(const Ticket& ticket) {
    // Without a definition the panel keeps the texts it has.
    if (!ticket.ticketData) return;
    const TicketStatsTexts t =
        TicketStatsTexts::Of(*ticket.ticketData, PlayerManager::GetOpenedTickets(ticket.ID()), winTable_price.size());
    if (ticketName) ticketName->SetText(t.name);
    if (ticketPriceVal) ticketPriceVal->SetText(t.price);
    for (size_t i = 0; i < winTable_price.size(); ++i) {
        if (winTable_price[i]) winTable_price[i]->SetText(t.prizes[i]);
        // The price column sets the number of rows; the opened column may be shorter, hence its
        // own bound check.
        if (i < winTable_totalWin.size() && winTable_totalWin[i]) winTable_totalWin[i]->SetText(t.opened[i]);
    }
    if (totalScratchedVal) totalScratchedVal->SetText(t.totalScratched);
    if (totalCoinsSpentVal) totalCoinsSpentVal->SetText(t.coinsSpent);
    if (sumOfWinsVal) sumOfWinsVal->SetText(t.sumOfWins);
}

void StatsUI::Show() {
    loadedSprites.clear();
    for (const std::string& name : ArtCatalog::NamesUnder(ArtFolder)) {
        // A picture that throws is logged and skipped, so the screen still opens with the others.
        try {
            loadedSprites.push_back(ArtCatalog::SpriteFor(name));
        } catch (const std::exception& e) {
            Log::Warning(std::string("Stats: ") + e.what());
        }
    }
    if (loadedSprites.empty()) Log::Warning(std::string("Stats: no picture under ") + ArtFolder);
    if (scroll) {
        scroll->SetActive(true);
        scroll->SetVerticalNormalizedPosition(1);
    }
    FillData();
    shown_ = true;
    if (!c) return;
    Tweens::KillTweensOf(*c);
    // Alpha goes to 0 before the canvas is enabled, otherwise the screen could flash at full
    // strength before the fade.
    c->AddCanvasGroup().SetAlpha(0);
    if (Canvas* canvas = c->GetCanvas()) canvas->SetEnabled(true);
    Tweens::Fade(*c, 1, FadeTime);
}

void StatsUI::FillData() {
    const std::vector<Ticket*> none;
    const std::vector<Ticket*>& tickets = ticketsMenu ? ticketsMenu->tickets : none;
    for (size_t i = 0; i < backSides.size(); ++i) {
        TicketBackSide* side = backSides[i];
        if (!side) continue;
        // A panel without a ticket of its own stays out of the list.
        const bool used = i < tickets.size() && tickets[i];
        if (side->rt) side->rt->SetActive(used);
        if (!used) continue;
        if (side->bg) {
            if (!loadedSprites.empty()) side->bg->SetSprite(loadedSprites.front());
            // With no picture loaded the background is switched off and the texts stand alone.
            side->bg->SetEnabled(!loadedSprites.empty());
        }
        side->ImportData(*tickets[i]);
    }
}

void StatsUI::Hide(bool instant) {
    shown_ = false;
    if (!c) return;
    Tweens::KillTweensOf(*c);
    // The canvas is disabled on completion, not here, so that the fade can be seen. An instant
    // hide takes the same path with a time of 0 but keeps the loaded pictures.
    Tweens::Fade(*c, 0, instant ? 0.0f : FadeTime).OnComplete([this, instant] {
        if (Canvas* canvas = c->GetCanvas()) canvas->SetEnabled(false);
        if (scroll) scroll->SetActive(false);
        if (!instant) Unload();
    });
}

// Also takes the picture off each panel; FillData gives it back at the next Show.
void StatsUI::Unload() {
    for (TicketBackSide* side : backSides)
        if (side && side->bg) {
            side->bg->SetSprite(Sprite{});
            side->bg->SetEnabled(false);
        }
    // The renderer lets a picture go once nothing draws it; there is no separate collection to ask for.
    loadedSprites.clear();
}

}  // namespace quibb

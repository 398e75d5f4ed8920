// The ticket statistics: the texts of one panel from a definition and its counts, and the screen in the main scene
// showing the opened-tickets statistics of every list ticket, opening and closing with its picture.
#include "tickets/StatsUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "game/GameController.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

// Builds a small definition for the text tests, which turn a price, a prize list and a count list
// into panel strings without any scene. The counts run parallel to the prizes, with the losses in
// one further slot at the end. The scene tests then write counts into the player's record, show
// the screen and read the labels, so they cover the path from record to panel. They also follow
// the background picture, which is there while the screen is shown and dropped when it hides.
TicketData Definition(uint64_t price, std::vector<uint64_t> prizes) {
    TicketData d;
    d.ticketName = "Test";
    d.price = price;
    d.winPrices = std::move(prizes);
    return d;
}

TEST(TicketStatsTexts, ThePanelTable) {
    const std::vector<uint64_t> ten = {1000000, 100000, 10000, 5000, 2000, 1000, 500, 200, 100, 50};
    struct Case {
        const char* what;
        TicketData data;
        std::vector<int32_t> counts;
        std::string total, spent, sum;
        std::vector<std::string> opened;
    };
    // In the second case the eleventh count is the losses: 7 + 3 = 10 tickets, 10 x 100 spent, 7 x
    // 50 won. The free ticket still counts its 40 losses but spends nothing, and wins 500 + 2 x
    // 200. In the last case -4 counts as 0 and the missing third count reads as 0, leaving 2
    // tickets and 2 x 2000 won.
    const std::vector<Case> cases = {
        {"never played", Definition(100, ten), {}, "0", "0", "0", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"7 wins of 50 and 3 losses at 100",
         Definition(100, ten),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 3},
         "10",
         "1,000",
         "350",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "7"}},
        {"a free ticket opened often",
         Definition(0, {500, 300, 200, 100, 50, 20}),
         {1, 0, 2, 0, 0, 0, 40},
         "43",
         "0",
         "900",
         {"1", "0", "2", "0", "0", "0", "", "", "", ""}},
        {"a short and negative count list",
         Definition(1000, {5000, 2000, 1000}),
         {-4, 2},
         "2",
         "2,000",
         "4,000",
         {"0", "2", "0", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 10 is the number of rows in the table, not of levels, so a shorter prize list leaves
        // blank rows below it.
        const TicketStatsTexts t = TicketStatsTexts::Of(c.data, c.counts, 10);
        EXPECT_EQ(t.totalScratched, c.total);
        EXPECT_EQ(t.coinsSpent, c.spent);
        EXPECT_EQ(t.sumOfWins, c.sum);
        EXPECT_EQ(t.opened, c.opened);
        // Stops the case here, because the loop below indexes ten entries.
        ASSERT_EQ(t.prizes.size(), 10u);
        // Rows past the levels are empty in both columns.
        for (size_t i = 0; i < 10; ++i) EXPECT_EQ(t.prizes[i].empty(), i >= c.data.winPrices.size()) << i;
    }
    EXPECT_EQ(TicketStatsTexts::Of(Definition(100000, ten), {}, 10).price, "100,000");
    // A table with fewer rows than levels still sums every level.
    EXPECT_EQ(TicketStatsTexts::Of(Definition(10, {100, 50}), {1, 3, 0}, 1).sumOfWins, "250");
}

// Runs the screen inside the main scene, where it takes its tickets from the menu list.
struct StatsSceneTest : ::testing::Test, test::RoundRig {
    StatsUI* stats = nullptr;
    StatsSceneTest() {
        Start(100000);
        stats = game->statsUI;
    }
    bool CanvasOn() const { return stats->c->GetCanvas()->Enabled(); }
};

TEST_F(StatsSceneTest, EveryListTicketHasItsPanelWithTheFileCounts) {
    const std::vector<Ticket*>& tickets = game->ticketsMenu->tickets;
    ASSERT_EQ(stats->backSides.size(), tickets.size());
    Ticket& first = *tickets.front();
    // A reference into the record, so the writes below are what the screen reads. A copy would
    // leave the panel at its old numbers.
    std::vector<int32_t>& counts = PlayerManager::GetOpenedTickets(first.ID());
    ASSERT_GE(counts.size(), 2u);
    counts[1] = 4;
    // The last slot holds the losses, so the total scratched becomes 4 + 6 = 10 while row 1 still
    // shows 4.
    counts.back() = 6;
    stats->Show();
    backend->Advance(0.5);
    EXPECT_TRUE(CanvasOn());
    const TicketBackSide& side = *stats->backSides.front();
    EXPECT_EQ(side.winTable_totalWin[1]->Text(), "4");
    EXPECT_EQ(side.totalScratchedVal->Text(), "10");
    EXPECT_EQ(side.totalCoinsSpentVal->Text(), TextUtils::SeparateTousands(uint64_t{10} * first.Price()));
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_FALSE(stats->loadedSprites.empty());
    EXPECT_TRUE(side.bg->Enabled());
    EXPECT_EQ(side.bg->GetSprite()->name, stats->loadedSprites.front().name);
    stats->Hide(false);
    backend->Advance(0.5);
    EXPECT_FALSE(CanvasOn());
    EXPECT_TRUE(stats->loadedSprites.empty()) << "the picture goes with the screen";
    EXPECT_FALSE(side.bg->Enabled());
}

TEST_F(StatsSceneTest, MorePanelsThanTicketsAndNoPictureAreSafe) {
    // The menu's list is shortened in place, so a copy is kept to put the tickets back for the
    // second half.
    std::vector<Ticket*> kept = game->ticketsMenu->tickets;
    // Leaves tickets for panels 0 and 1 only, while the panels themselves stay as built.
    game->ticketsMenu->tickets.resize(2);
    stats->Show();
    backend->Advance(0.5);
    EXPECT_TRUE(stats->backSides[1]->rt->ActiveSelf());
    EXPECT_FALSE(stats->backSides[2]->rt->ActiveSelf()) << "a panel without a ticket stays out";
    stats->Hide(true);
    backend->Advance(0.1);
    game->ticketsMenu->tickets = kept;
    // Without a picture the panels show their plain texts.
    stats->loadedSprites.clear();
    // Called directly, since opening through Show would bring the picture back.
    stats->FillData();
    EXPECT_FALSE(stats->backSides[0]->bg->Enabled());
    // Panel 2 was switched off above, so filling must switch panels on again as well as off.
    EXPECT_TRUE(stats->backSides[2]->rt->ActiveSelf());
}

}  // namespace
}  // namespace quibb

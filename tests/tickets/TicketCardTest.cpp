// Definitions, text formats, codes, the reveal, the back side, the mask hand-over and the catalogue checks.
#include <gtest/gtest.h>

#include "support/TicketArt.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/TextUtils.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "support/QuietLog.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketCatalog.h"

namespace quibb {
namespace {

// Gives the definition tests a paid ticket at price 10, with three prizes unless told otherwise.
// Those tests check how counts cut the ticket numbers into consecutive blocks, one per win level,
// with the losing numbers after them. The card tests build real tickets from the shipped catalogue
// on a headless engine and step its frames or clock, since cells, code, reveal and mask hand-over
// finish some time after the call that starts them. The last part edits the shipped catalogue's
// JSON one rule at a time and expects the parser to name the broken rule.
TicketData Paid(std::vector<uint64_t> prizes = {100, 50, 10}) {
    TicketData d;
    d.price = 10;
    d.winPrices = std::move(prizes);
    return d;
}

TEST(TicketData, PoolBlocksAndDerivedProperties) {
    TicketData paid = Paid();
    EXPECT_EQ(paid.totalCount(), 200000) << "a pool of -1 is the standard pool whatever the counts sum to";
    paid.totalCount_Override = 5000;
    EXPECT_EQ(paid.totalCount(), 5000);
    TicketData free;
    EXPECT_EQ(free.totalCount(), 0) << "a free ticket without override counts has no pool";
    free.winPrices = {10, 5};
    free.winCounts_Override = {5, 5};
    // Without an explicit pool size a free ticket's pool is the sum of its counts, 5 + 5. Numbers
    // 0 to 4 are level 0, 5 to 9 are level 1, and 10 is past the last block, so it loses.
    EXPECT_EQ(free.totalCount(), 10);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(free.WinLevelOf(n), n < 5 ? 0 : 1);
    EXPECT_EQ(free.WinLevelOf(10), -1);
    TicketData shortOverride = Paid();
    shortOverride.winCounts_Override = {3};
    // The list comes back as given, with one entry for three prizes, so code that walks the counts
    // must not assume one per prize.
    EXPECT_EQ(shortOverride.winCounts(), (std::vector<int32_t>{3}));
    TicketData four = Paid({4, 3, 2, 1});
    EXPECT_EQ(four.winSearchValue(), (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(four.maxWin(), 4u);
    // The standard counts: 78000 winners; level 6 starts at 1000.
    Ticket t;
    t.AdoptTicketData(Paid({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // A level starts at the sum of the counts before it. Asking for level 10, one past the last,
    // gives the first losing number, 78000.
    EXPECT_EQ(t.GetTicketStartIDForLevel(0), 0);
    EXPECT_EQ(t.GetTicketStartIDForLevel(6), 1000);
    EXPECT_EQ(t.GetTicketStartIDForLevel(10), 78000);
    EXPECT_EQ(t.ticketData->WinLevelOf(77999), 9);
    EXPECT_EQ(t.ticketData->WinLevelOf(78000), -1);
    for (int i = 0; i < 200; ++i) {
        // A prize of 9 is level 1, whose block follows the single number of level 0, hence 1 to 4.
        // A prize of 0 draws from the losing numbers, 78000 up to the pool's end at 200000.
        const int64_t n = t.GetRandomTicketNumFromWinValue(9, -1, {});
        ASSERT_TRUE(n >= 1 && n <= 4) << n;
        const int64_t lose = t.GetRandomTicketNumFromWinValue(0, -1, {});
        ASSERT_TRUE(lose >= 78000 && lose < 200000) << lose;
    }
}

TEST(TicketData, TheRemoteOverrideGoesOnlyIntoADefinitionWithTenCountsAndTenPrizes) {
    const std::vector<int32_t> remote = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    TicketData ten = Paid({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    // The ten counts sum to 10, which fits the pool of 1000. The same list is refused below for a
    // pool of 5.
    EXPECT_TRUE(ten.InstallOverride(remote, 1000));
    EXPECT_EQ(ten.winCounts(), remote);
    EXPECT_EQ(ten.totalCount(), 1000);
    TicketData three = Paid();  // ten standard counts, three prizes
    EXPECT_FALSE(three.InstallOverride(remote, 1000));
    TicketData bad = Paid({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_FALSE(bad.InstallOverride({1, 2, 3}, 1000));
    EXPECT_FALSE(bad.InstallOverride(remote, 5)) << "counts beyond the pool";
}

TEST(TicketCells, GlyphFormatsOfPrizesNumbersAndLetters) {
    // A prize stands between two of these frame glyphs. Digit d uses glyph d - 1 and 0 uses glyph
    // 9, so 2500 comes out as glyphs 1, dot, 4, 9 and the thousands suffix, while 900 has no
    // suffix.
    const std::string frame = "<sprite index=10 tint>";
    const std::string dot = "<sprite=\"font2_bodka\" index=0 tint>";
    const std::string k = "<sprite=\"Font02_NEW\" index=14 tint>";
    EXPECT_EQ(SingleWinItem::PrizeText(2500),
              frame + "<sprite index=1 tint>" + dot + "<sprite index=4 tint>" + "<sprite index=9 tint>" + k + frame);
    EXPECT_EQ(SingleWinItem::PrizeText(900),
              frame + "<sprite index=8 tint><sprite index=9 tint><sprite index=9 tint>" + frame);
    EXPECT_EQ(SingleWinItem::PrizeText(3000000),
              frame + "<sprite index=2 tint><sprite=\"Font02_NEW\" index=13 tint>" + frame);
    EXPECT_EQ(SingleWinItem::NumberText(0), "<sprite index=9 tint>");
    EXPECT_EQ(SingleWinItem::NumberText(47), "<sprite index=3 tint><sprite index=6 tint>");
    EXPECT_EQ(SingleWinItem::FreeText("k"), "<color=#5F7484>k</color>");
    // Comma and dot share one glyph, and a character without a glyph gives nullopt rather than a
    // wrong picture.
    EXPECT_EQ(SingleWinItem::SpriteIndexString(','), SingleWinItem::SpriteIndexString('.'));
    EXPECT_EQ(SingleWinItem::SpriteIndexString('x'), std::nullopt);
}

TEST(TicketCode, IsTheCrcOfTheNumberInUpperCaseHexWithoutLeadingZeros) {
    // Seven digits, because the leading zero of the eight-digit value is dropped.
    EXPECT_EQ(Ticket::GenerateTicketCode(33), "A6216D9");
    EXPECT_EQ(Ticket::GenerateTicketCode(0), "F4DBDF21");
    EXPECT_EQ(Ticket::GenerateTicketCode(12345), "CBF53A1C");
}

// The members are destroyed in reverse order, so the log stays quiet until the engine and its
// scene are gone.
class TicketCard : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on a
        // loaded catalogue.
        catalogue = TicketCatalog::Load(TicketCatalog::DefaultPath());
        ASSERT_TRUE(catalogue.Ok());
    }
    // Builds a new card under the scene root at each call. The id must be in the catalogue,
    // because the result of Find is dereferenced unchecked.
    Ticket& Card(int32_t id) {
        Ticket& t = TicketCardBuilder::Build(backend.GetEngine().SceneRoot(), *catalogue.Find(id));
        test::GiveShippedArt(t);
        return t;
    }
    test::QuietLog quiet_;
    HeadlessBackend backend;
    TicketCatalog catalogue;
};

TEST_F(TicketCard, TheCodeShowsThreeFramesAfterTheLayoutAndCellsFollowTheirSchedule) {
    Ticket& t = Card(0);
    EXPECT_EQ(t.TicketCode(), "????????");
    // Ticket number 33 with level -1 and prize 0, which is how a losing ticket is laid out.
    t.GenerateGridForTicket(33, -1, 0);
    backend.StepFrames(2);
    EXPECT_EQ(t.TicketCode(), "????????");
    EXPECT_FALSE(t.singleWinItems[8]->shownPrize) << "cell 8 is written at frame 9";
    backend.StepFrames(1);
    EXPECT_EQ(t.TicketCode(), "A6216D9");
    EXPECT_EQ(t.ticketTextUI.ticketCode->Text(), "A6216D9");
    // 2 + 1 + 7 makes ten frames, one past the frame at which cell 8 is due.
    backend.StepFrames(7);
    EXPECT_TRUE(t.singleWinItems[8]->shownPrize);
}

TEST_F(TicketCard, TheRevealLightsWinnersAStepApartAndAPendingFadeOutCannotDimTheNextLayout) {
    Random::Seed(3);
    Ticket& t = Card(0);
    t.GenerateGridForTicket(1, 3, t.ticketData->PrizeOf(3));
    // Enough frames for the scheduled cells to be written before the reveal starts.
    backend.StepFrames(12);
    ASSERT_EQ(t.itemsToFadeIn.size(), 3u);
    // The reveal returns how long it lasts, and 0 for a losing card.
    EXPECT_FLOAT_EQ(t.ShowWinSymbolsVisibility(), 1.875f);
    backend.Advance(0.5);
    EXPECT_FALSE(t.itemsToFadeOut.front()->dimmed) << "the losers fade once the winners have lit";
    // A new layout before the fade-out: the old reveal's fade-out must not dim it.
    t.GenerateGridForTicket(2, -1, 0);
    // Two seconds pass the 1.875 s of the old reveal, so a fade-out still pending from it would
    // show up in this check.
    backend.Advance(2.0);
    for (auto* c : t.singleWinItems) EXPECT_FALSE(c->dimmed);
    t.GenerateGridForTicket(3, -1, 0);
    EXPECT_FLOAT_EQ(t.ShowWinSymbolsVisibility(), 0.0f);
    // With no winners to wait for, the losers dim on the next frame.
    backend.StepFrames(1);
    for (auto* c : t.itemsToFadeOut) EXPECT_TRUE(c->dimmed);
}

// A card is laid out again for every round: whatever the last round highlighted, every cell goes back to the
// size it was built at, whether the last reveal ran or not.
TEST_F(TicketCard, ALayoutAfterAWinPutsEveryCellBackAtItsBuiltSize) {
    Random::Seed(5);
    for (int32_t id : {8, 0}) {
        Ticket& t = Card(id);
        // Sizes are read before the first layout, while no highlight can have changed them.
        std::vector<Vec3> built;
        for (auto* c : t.singleWinItems) {
            // A SingleWinItem is measured on its picture and other kinds of cell on their own
            // node, so a null cast picks the second.
            auto* cell = dynamic_cast<SingleWinItem*>(c);
            built.push_back(cell ? cell->winSprite->LocalScale() : c->LocalScale());
        }
        // The first pass lays out again straight after a win without a reveal, the second in the
        // middle of or after one.
        for (bool reveal : {false, true}) {
            t.GenerateGridForTicket(t.GetTicketStartIDForLevel(0), 0, t.ticketData->PrizeOf(0));
            backend.StepFrames(45);
            if (reveal) {
                t.ShowWinSymbolsVisibility();
                backend.Advance(0.8);
            }
            // The last number of the pool lies behind the winning blocks, which fits the loss
            // passed with it.
            t.GenerateGridForTicket(t.ticketData->totalCount() - 1, -1, 0);
            backend.StepFrames(45);
            for (size_t i = 0; i < built.size(); ++i) {
                auto* cell = dynamic_cast<SingleWinItem*>(t.singleWinItems[i]);
                const Vec3 now = cell ? cell->winSprite->LocalScale() : t.singleWinItems[i]->LocalScale();
                EXPECT_EQ(now, built[i]) << "ticket " << id << " cell " << i << (reveal ? " after a reveal" : "");
            }
        }
    }
}

TEST_F(TicketCard, BackSideStatisticsAreBoundedByTheShorterTableAndAFreeTicketKeepsItsTexts) {
    Ticket& t = Card(0);
    // Three counts, then the losses: only the first three rows are written, nothing reads past the counts.
    t.FillOpenedCount({1, 2, 3, 4});
    EXPECT_EQ(t.ticketTextUI.winTable_totalWin[2]->Text(), "3");
    EXPECT_EQ(t.ticketTextUI.winTable_totalWin[3]->Text(), "0") << "the loss slot is not a level";
    EXPECT_EQ(t.ticketTextUI.totalScratchedTicketsCount->Text(), "10");
    EXPECT_EQ(t.ticketTextUI.moneySpentOnTickets->Text(), "30,000");
    const auto& p = t.ticketData->winPrices;
    EXPECT_EQ(t.ticketTextUI.sumOfWin->Text(), TextUtils::SeparateTousands(p[0] + 2 * p[1] + 3 * p[2]));
    t.FillOpenedCount(std::vector<int32_t>(30, 1));  // longer than the table
    EXPECT_EQ(t.ticketTextUI.winTable_totalWin[9]->Text(), "1");
    Ticket& free = Card(99);
    free.FillOpenedCount({5, 5, 5});
    EXPECT_EQ(free.ticketTextUI.totalScratchedTicketsCount->Text(), "");
    // No statistics entry: the card turns but leaves the texts alone.
    PlayerManager::openedTickets.Get().clear();
    t.ticketTextUI.totalScratchedTicketsCount->SetText("kept");
    t.ShowInfo();
    EXPECT_TRUE(t.infoVisible);
    EXPECT_EQ(t.ticketTextUI.totalScratchedTicketsCount->Text(), "kept");
}

TEST_F(TicketCard, TheMaskHandOverWaitsForTheCoverPictureAndGivesUpAfterTwoSeconds) {
    Ticket& t = Card(0);
    // Taken by value, since ClearSprite on the next line removes the picture from the image.
    const Sprite cover = *t.foregroundImage->GetSprite();
    t.foregroundImage->ClearSprite();
    bool done = false;
    t.SetMaskTexture(MaskTexture::Create(8, 8), [&] { done = true; });
    backend.Advance(0.5);
    EXPECT_FALSE(done);
    t.foregroundImage->SetSprite(cover);
    backend.Advance(0.15);
    EXPECT_TRUE(done) << "completes once the art arrives";
    t.foregroundImage->ClearSprite();
    done = false;
    t.SetMaskTexture(MaskTexture::Create(8, 8), [&] { done = true; });
    // 1.8 s is still inside the two-second wait and 2.2 s is past it. The callback must run even
    // then, with the placeholder put in as the cover.
    backend.Advance(1.8);
    EXPECT_FALSE(done);
    backend.Advance(0.4);
    EXPECT_TRUE(done);
    ASSERT_TRUE(t.foregroundImage->GetSprite());
    EXPECT_EQ(t.foregroundImage->GetSprite()->name, Ticket::PlaceholderCoverArt);
}

TEST_F(TicketCard, LocksShineAndSortingLayers) {
    Ticket& t = Card(3);
    // The second argument picks the lock, dark for true and white for false, and the other one
    // must go off when it changes.
    t.SetIfLocked(true, false);
    EXPECT_TRUE(t.ticketTextUI.lockWhite->ActiveSelf());
    EXPECT_FALSE(t.ticketTextUI.lockDark->ActiveSelf());
    t.SetIfLocked(true, true);
    EXPECT_TRUE(t.ticketTextUI.lockDark->ActiveSelf());
    EXPECT_FALSE(t.ticketTextUI.lockWhite->ActiveSelf());
    bool unlocked = false;
    t.AnimateUnlocked([&] { unlocked = true; });
    backend.Advance(1.5);
    EXPECT_TRUE(unlocked);
    EXPECT_FALSE(t.locked);
    EXPECT_FALSE(t.ticketTextUI.lockedBg->ActiveSelf());
    // The shine runs its location from 0 towards 1: at 0.3 s it is on its way, and at 0.7 s it is
    // back at 0 or below.
    t.AnimateScratchArea();
    backend.Advance(0.3);
    const float mid = t.foregroundImage->GetMaterial().GetFloat("_ShineLocation");
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    backend.Advance(0.4);
    EXPECT_LE(t.foregroundImage->GetMaterial().GetFloat("_ShineLocation"), 0.0f);
    t.SetLayerTutorial();
    EXPECT_EQ(t.foregroundImage->SortingLayer(), "AdLoader");
    EXPECT_EQ(t.foregroundImage->SortingOrder(), 2);
    // The lock star stays above the cover, order 4 against 2, when both move to the tutorial
    // layer.
    EXPECT_EQ(t.ticketTextUI.lockStar->SortingOrder(), 4);
    t.SetLayerDefault();
    EXPECT_EQ(t.backgroundImage->SortingLayer(), "Default");
}

TEST_F(TicketCard, DiceAndPokerTables) {
    Random::Seed(11);
    Ticket& dice = Card(7);
    for (int i = 0; i < 300; ++i) {
        const bool win = i % 2 == 0;
        dice.GenerateGridForTicket(i, win ? 4 : -1, win ? dice.ticketData->PrizeOf(4) : 0);
        // The values are read without stepping a frame, so the layout must set shownValue at once.
        const int first = std::stoi(dynamic_cast<SingleWinItem*>(dice.singleWinItems[4])->shownValue);
        const int second = std::stoi(dynamic_cast<SingleWinItem*>(dice.singleWinItems[5])->shownValue);
        ASSERT_EQ(first >= 7 && first <= 12, win);
        ASSERT_EQ(second >= 2 && second <= 6, win);
        // The two checks above only say the value is outside its winning range on a loss. These
        // pin it to the losing range, so a 1 or a 13 fails too.
        ASSERT_EQ(first >= 2 && first <= 6, !win);
        ASSERT_EQ(second >= 7 && second <= 12, !win);
    }
    Ticket& poker = Card(1);
    for (int i = 0; i < 300; ++i) {
        poker.GenerateGridForTicket(i, 2, poker.ticketData->PrizeOf(2));
        // Lets the cells of the first row be written before their ranks are read.
        backend.StepFrames(5);
        auto* firstLeft = dynamic_cast<SingleWinItemPoker*>(poker.singleWinItems[0]);
        // Cells 0 and 1 are the left and right hand of the first row. A lower left rank means that
        // row loses, although the ticket wins.
        auto* firstRight = dynamic_cast<SingleWinItemPoker*>(poker.singleWinItems[1]);
        ASSERT_LT(firstLeft->shownRank, firstRight->shownRank) << "the winning row is never the first";
    }
}

// --- the catalogue checks ---

nlohmann::json Shipped() {
    std::ifstream in(TicketCatalog::DefaultPath());
    // Parsed anew at each call, so a case can damage its copy without touching the next.
    return nlohmann::json::parse(in);
}

// Returns a reference into the document, so a case edits the JSON in place. An unknown id throws
// instead of letting a case pass unbroken.
nlohmann::json& Ticket_(nlohmann::json& j, int id) {
    for (auto& t : j["tickets"])
        if (t["id"] == id) return t;
    throw std::runtime_error("no ticket");
}

TEST(TicketCatalogChecks, TheShippedCatalogueIsSound) {
    const TicketCatalog c = TicketCatalog::Load(TicketCatalog::DefaultPath());
    // Reports every problem with its own message instead of stopping at the first.
    for (const auto& p : c.problems) ADD_FAILURE() << p.Message();
    EXPECT_EQ(c.tickets.size(), 20u);
    for (const auto& t : c.tickets)
        if (!t.data.IsFree()) {
            // The expected return must lie between 0.80 and 0.95 for paid tickets. Free ones have
            // no price to measure it against.
            const double r = TicketCatalog::ExpectedReturn(t.data);
            EXPECT_TRUE(r >= 0.80 && r <= 0.95) << t.data.ID;
        }
}

TEST(TicketCatalogChecks, BrokenCataloguesAreRefusedNamingTheFileTheTicketAndTheRule) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* ticket;
        const char* rule;
    };
    // Each case makes one edit and names the ticket and a part of the rule text that a problem
    // must contain. Where an edit would break a second rule, the case adjusts the related fields
    // too.
    const std::vector<Case> cases = {
        {"free ticket without counts", [](auto& j) { Ticket_(j, 99).erase("overrideCounts"); }, "99",
         "override counts"},
        {"counts longer than the prizes", [](auto& j) { Ticket_(j, 0)["counts"] = std::vector<int>(11, 1); }, "0",
         "same length"},
        {"unknown type", [](auto& j) { Ticket_(j, 2)["type"] = "SPIN_THE_WHEEL"; }, "#2", "not a ticket type"},
        {"pyramid in the list", [](auto& j) { Ticket_(j, 2)["type"] = "PYRAMID"; }, "2", "Pyramid"},
        {"prizes not falling", [](auto& j) { Ticket_(j, 4)["prizes"][3] = Ticket_(j, 4)["prizes"][2]; }, "4", "fall"},
        {"return too high", [](auto& j) { Ticket_(j, 1)["prizes"][5] = 400000; }, "1", "expected return"},
        {"nine levels",
         [](auto& j) {
             // Prizes and counts both go to nine, so the length rule still holds and the level
             // rule is the one that fails.
             Ticket_(j, 6)["prizes"].erase(9);
             Ticket_(j, 6)["counts"] = {1, 4, 20, 50, 125, 800, 2000, 5000, 40000};
         },
         "6", "ten prize levels"},
        {"missing art", [](auto& j) { Ticket_(j, 5)["look"]["symbols"][0] = "no_such_art"; }, "5", "no_such_art"},
        {"too few symbols for the big symbol",
         [](auto& j) {
             // Index 7 goes before 6, because erasing shifts the later entries down. Both lists
             // shrink together to stay paired.
             auto& l = Ticket_(j, 5)["look"];
             l["symbols"].erase(7);
             l["bigSymbols"].erase(7);
             l["symbols"].erase(6);
             l["bigSymbols"].erase(6);
         },
         "5", "one symbol more than cells"},
        {"too few images",
         [](auto& j) {
             auto& l = Ticket_(j, 11)["look"]["symbols"];
             while (l.size() > 4) l.erase(0);
         },
         "11", "symbols"},
        {"one image only that can lose",
         [](auto& j) {
             Ticket_(j, 8)["type"] = "ONE_IMAGE_ONLY";
             Ticket_(j, 8)["look"]["bigSymbols"] = {"gift"};
         },
         "8", "free ticket"},
        {"duplicate id", [](auto& j) { Ticket_(j, 15)["id"] = 14; }, "14", "twice"},
        {"missing paid ticket", [](auto& j) { Ticket_(j, 15)["id"] = 16; }, "16", "id from 0 to 15"},
        {"prices not rising", [](auto& j) { Ticket_(j, 2)["price"] = 4000; }, "2", "price must rise"},
        {"tutorial ticket 3 not waiting for a tap",
         [](auto& j) {
             Ticket_(j, 3)["unlockLevel"] = 1;
             Ticket_(j, 0)["unlockLevel"] = 1;
         },
         "", "tap"},
        // The tutorial's VIP step points at the second Bronze piece, which only the first locked piece allows.
        {"tutorial tickets short of the first Bronze piece",
         [](auto& j) {
             // Cheaper, with prizes to match, so that only their points fall short.
             for (auto [id, price] : {std::pair{0, 1500}, std::pair{3, 2500}}) {
                 // A reference, so the scaled prizes and the new price land in the document.
                 auto& t = Ticket_(j, id);
                 const uint64_t old = t["price"].template get<uint64_t>();
                 // Multiplies before dividing: ticket 0 goes from 3000 to 1500, and 1500 / 3000
                 // alone would be 0 in whole numbers. The old price is read before it is
                 // overwritten below.
                 for (auto& prize : t["prizes"]) prize = prize.template get<uint64_t>() * price / old;
                 t["price"] = price;
             }
         },
         "", "first Bronze card piece"},
        {"not JSON", [](auto& j) { j = "{"; }, "", "JSON"},
        {"nested without bound", [](auto& j) { j = std::string(100000, '[') + std::string(100000, ']'); }, "",
         "nested"},
        {"tic-tac-toe with too few prizes",
         [](auto& j) {
             auto& t = Ticket_(j, 8);
             t["prizes"] = {900000, 90000, 60000, 30000};
             t["overrideCounts"] = {1, 1, 1, 1};
         },
         "8", ""},
        {"no ticket of a type",
         [](auto& j) {
             // Both tickets are retyped, since one dice ticket left over would satisfy the rule.
             Ticket_(j, 7)["type"] = "POKER";
             Ticket_(j, 103)["type"] = "POKER";
         },
         "", "ROLL_THE_DICE"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = Shipped();
        c.breakIt(j);
        // Two cases replace the document with a raw string. It is passed on as it is, because dump
        // would quote it and turn it into valid JSON.
        const std::string text = j.is_string() ? j.get<std::string>() : j.dump();
        const TicketCatalog cat = TicketCatalog::Parse(text, "tickets.json");
        ASSERT_FALSE(cat.Ok()) << c.what;
        bool named = false;
        // One edit can raise several problems, so a single one naming both the ticket and the rule
        // is enough.
        for (const auto& p : cat.problems) {
            EXPECT_EQ(p.file, "tickets.json");
            if (p.ticket.find(c.ticket) != std::string::npos && p.rule.find(c.rule) != std::string::npos) named = true;
        }
        EXPECT_TRUE(named) << c.what << ": " << cat.problems.front().Message();
    }
    // A missing file must come back as a catalogue that is not Ok, not as an exception.
    EXPECT_FALSE(TicketCatalog::Load("/nonexistent/tickets.json").Ok());
    // The device never reaches an end, so reading it to the end would hang the test.
    EXPECT_FALSE(TicketCatalog::Load("/dev/zero").Ok()) << "a device in the catalogue's place is refused at once";
}

}  // namespace
}  // namespace quibb

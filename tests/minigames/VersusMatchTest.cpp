// The Versus match in the whole main scene: the checks and the fee of the play button, a match played through to
// its paid result, the refund when no opponent can be built, and the opponent's scripted scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/AntiCheatUtils.h"
#include "core/InputManager.h"
#include "core/Prefs.h"
#include "game/GameController.h"
#include "minigames/versus/MultiplayerController.h"
#include "minigames/versus/VersusRules.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

using Check = VersusRules::PlayCheck;

// Puts the player in the whole scene with the Versus start screen open and a match affordable:
// level 12 is past the gate at 3, and 50 diamonds cover the first tier's fee of 10. Tests then
// pick rows, call Play and advance the backend to move the match on.
struct VersusMatchTest : ::testing::Test {
    test::RoundRig rig;
    MultiplayerController* mp = nullptr;

    void SetUp() override {
        Random::Seed(3);
        rig.Start(23000);
        mp = rig.game->mp;
        PlayerData& d = PlayerManager::Data();
        d.currentLevel = 12;
        d.currentDiamonds = 50;
        // With the unlock still at 0 the click below would be used up by unlocking, and the start
        // screen would stay closed.
        d.unlockedVersusTap = 1;
        PlayerManager::Save();
        AntiCheatUtils::IS_ONLINE = true;
        rig.game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        rig.backend->Advance(0.5);
        mp->ShowStartMenu_Click();
        rig.backend->Advance(0.5);
    }
    static uint64_t Diamonds() { return PlayerManager::Data().currentDiamonds.Get(); }
    // Reads the saved store and not the live record, so a change that was never saved shows as a
    // difference.
    static uint64_t StoredDiamonds() { return Prefs::Obscured().GetULong("diamanty"); }
    static uint64_t Coins() { return PlayerManager::Data().currentMoney.Get(); }
    void ExpectRecordStored() {
        EXPECT_EQ(StoredDiamonds(), Diamonds());
        EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), Coins());
    }
    void Pick(int row, int times) {
        for (int i = 0; i < times; ++i) mp->ui->AddRow(row);
    }
    // Plays the turns: the player's card is checked as soon as it is handed over.
    void PlayToResult() {
        // At most 4000 steps of 0.1 s, 400 s of game time: a match that gets stuck leaves the
        // loop, and the caller's check of the result screen fails instead of the test hanging.
        for (int i = 0; i < 4000 && !mp->ui->IsVisible_Result(); ++i) {
            // The click waits for the player's turn, unblocked input and the scratch state
            // together; on the opponent's turns the loop just lets time pass.
            if (mp->IsMpRunning() && mp->PlayerTurn() && MultiplayerController::nextStepWait &&
                !InputManager::BLOCK_INPUT && rig.game->CurrentState() == GameState::GAME_SCRATCH_VERSUS)
                rig.game->ui.checkWinBtn->Click();
            rig.backend->Advance(0.1);
        }
    }
};

TEST_F(VersusMatchTest, PlayChecksInOrderAndChargesOnlyWhenAllPass) {
    ASSERT_TRUE(mp->ui->IsVisible_Start());
    Pick(0, 1);
    AntiCheatUtils::IS_ONLINE = false;
    // With no connection, 5 diamonds against a fee of 10 and one ticket against the fewest two,
    // all three checks would fail, so the answer shows which one runs first.
    PlayerManager::Data().currentDiamonds = 5;
    EXPECT_EQ(mp->Play(), Check::Offline) << "offline is checked before the diamonds";
    AntiCheatUtils::IS_ONLINE = true;
    EXPECT_EQ(mp->Play(), Check::TooFewDiamonds) << "the diamonds before the count";
    PlayerManager::Data().currentDiamonds = 50;
    PlayerManager::Save();
    EXPECT_EQ(mp->Play(), Check::TooFewTickets);
    EXPECT_EQ(Diamonds(), 50u);
    EXPECT_FALSE(mp->IsMpRunning());
    Pick(0, 1);
    const uint64_t coins = Coins();
    EXPECT_EQ(mp->Play(), Check::Ok);
    EXPECT_EQ(Diamonds(), 40u);
    EXPECT_EQ(Coins(), coins) << "the virtual budget costs no coins";
    ExpectRecordStored();
    EXPECT_TRUE(mp->IsMpRunning());
}

TEST_F(VersusMatchTest, TheButtonIsLockedThenUnlockedByATapThenOpens) {
    // SetUp left the start screen open; unless it is hidden first, the checks for a closed screen
    // below would fail whatever the button did.
    mp->ui->Hide_Start(0);
    PlayerData& d = PlayerManager::Data();
    d.currentLevel = 2;
    d.unlockedVersusTap = 0;
    mp->ShowStartMenu_Click();
    EXPECT_EQ(d.unlockedVersusTap, 0) << "below level 3 the button does nothing";
    EXPECT_FALSE(mp->ui->IsVisible_Start());
    d.currentLevel = 3;
    mp->ShowStartMenu_Click();
    EXPECT_EQ(d.unlockedVersusTap, 1);
    EXPECT_EQ(Prefs::Plain().GetInt("unlockedVersusTap"), 1) << "the unlock is saved";
    EXPECT_FALSE(mp->ui->IsVisible_Start()) << "the first tap only unlocks";
    mp->ShowStartMenu_Click();
    rig.backend->Advance(0.2);
    EXPECT_TRUE(mp->ui->IsVisible_Start());
}

TEST_F(VersusMatchTest, AMatchPlaysEveryTicketAndPaysItsResultOnce) {
    Pick(0, 2);
    Pick(1, 1);
    ASSERT_EQ(mp->Play(), Check::Ok);
    // Read after Play has taken the fee, so what is added later is the prize alone.
    const uint64_t afterFee = Diamonds();
    PlayToResult();
    ASSERT_TRUE(mp->ui->IsVisible_Result());
    EXPECT_FALSE(mp->IsMpRunning()) << "the back key works again on the result";
    EXPECT_EQ(MultiplayerController::myTicketIdx, 3);
    EXPECT_EQ(static_cast<size_t>(static_cast<int32_t>(MultiplayerController::enemyTicketIdx)),
              MultiplayerController::selectedTickets_Enemy.size());
    EXPECT_EQ(MultiplayerController::selectedTicketWins.size(), 3u);
    // Adds the single wins up again to hold them against the running sums the match keeps. The
    // prize is worked out from these totals, so the test holds whether the player wins (18), draws
    // (9) or loses (0).
    uint64_t mine = 0, theirs = 0;
    for (uint64_t w : MultiplayerController::selectedTicketWins) mine += w;
    for (uint64_t w : MultiplayerController::selectedTicketWins_Enemy) theirs += w;
    EXPECT_EQ(mine, static_cast<uint64_t>(MultiplayerController::CurrentWinSum));
    EXPECT_EQ(theirs, static_cast<uint64_t>(MultiplayerController::CurrentWinSum_Enemy));
    const int32_t prize = VersusRules::PrizeFor(0, VersusRules::ResultOf(mine, theirs));
    EXPECT_EQ(mp->ui->LastPrize(), prize);
    EXPECT_EQ(Diamonds(), afterFee + static_cast<uint64_t>(prize));
    // Retry at once: the prize is not taken back nor paid again.
    mp->ui->PressRetry();
    rig.backend->Advance(1.0);
    EXPECT_TRUE(mp->ui->IsVisible_Start());
    EXPECT_EQ(Diamonds(), afterFee + static_cast<uint64_t>(prize));
    EXPECT_EQ(MultiplayerController::selection.Count(), 0) << "the start screen opens with an empty selection";
    PlayerManager::Save();
    ExpectRecordStored();
}

TEST_F(VersusMatchTest, NoOpponentGivesTheFeeBackAndEndsTheMatch) {
    Pick(0, 2);
    // Every offered ticket now costs more than the tier's budget: no opponent can be built.
    std::vector<uint64_t> prices;
    // Raised after the picks, so the player's own selection still passes and the fee is taken; at
    // 200000 against a budget of 100000, it is the opponent's build that fails.
    for (Ticket* t : mp->OfferedTickets()) {
        prices.push_back(t->ticketData->price.Get());
        t->ticketData->price = 200000;
    }
    ASSERT_EQ(mp->Play(), Check::Ok);
    // Play takes the fee at once, 50 to 40; the refund comes while time advances, so the two
    // amounts are read on either side of Advance.
    EXPECT_EQ(Diamonds(), 40u);
    rig.backend->Advance(0.5);
    EXPECT_FALSE(mp->IsMpRunning());
    EXPECT_TRUE(MultiplayerUI::isGenericVisible);
    EXPECT_EQ(Diamonds(), 50u);
    ExpectRecordStored();
    size_t k = 0;
    // Puts the prices back by position, which needs OfferedTickets to give the same tickets in the
    // same order as when they were saved.
    for (Ticket* t : mp->OfferedTickets()) t->ticketData->price = prices[k++];
}

TEST(VersusScriptedScratch, SixtyOnePointsInTwelveZigZagRows) {
    // Twelve rows of 5 points make 60 and the repeated end makes 61, so row r, counted from 0,
    // starts at index 5r: index 55 opens the last row.
    const std::vector<Vec2> path = ScriptedScratchPath();
    ASSERT_EQ(path.size(), 61u);
    auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };
    EXPECT_TRUE(near(path[0], {0.95f, 0.05f}));
    EXPECT_TRUE(near(path[5], {0.05f, 0.15f})) << "each row starts where the last one was headed";
    EXPECT_TRUE(near(path[10], {0.95f, 0.20f}));
    EXPECT_TRUE(near(path[55], {0.05f, 0.90f}));
    EXPECT_TRUE(near(path[59], path[60])) << "the last point is painted twice";
    // The first row runs 0.9 across and 0.1 down, about 0.906 long, cut into five equal steps of
    // about 0.181.
    const float step = std::sqrt(0.9f * 0.9f + 0.1f * 0.1f) / 5;
    EXPECT_NEAR(std::hypot(path[1].x - path[0].x, path[1].y - path[0].y), step, 1e-4f);
    for (const Vec2& p : path) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 1.0f);
    }
}

TEST_F(VersusMatchTest, TheScriptedScratchClearsTheCardAndEndsItsStroke) {
    Ticket& t = *rig.game->ticketsMenu->GetTicketByID(mp->OfferedTickets().front()->ID());
    rig.game->ticketsMenu->SetHighlightedTicketAuto(&t);
    ScratchTextureMask& stm = *rig.game->scratchMask;
    bool ready = false;
    stm.CreateMaskTexture(&t, [&] { ready = true; });
    // The mask is ready once its callback has run; a fill ratio read earlier would be no baseline
    // for the scratch. The wait can also end at its time limit, so the flag is asserted
    // afterwards.
    rig.backend->AdvanceUntil([&] { return ready; }, 3);
    ASSERT_TRUE(ready);
    const float before = stm.GetTextureFillRatio();
    bool done = false;
    mp->RandomScratch([&] { done = true; });
    rig.backend->AdvanceUntil([&] { return done; }, 5);
    ASSERT_TRUE(done);
    EXPECT_GT(stm.GetTextureFillRatio(), before + 0.3f);
    EXPECT_FALSE(stm.StrokeInProgress()) << "the next touch starts a stroke of its own";
}

}  // namespace
}  // namespace quibb

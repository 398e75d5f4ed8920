// VIP progress and the VIP cards screen: the card each spend feeds, the rates, the cascade through the pieces, when
// the screen opens, the piece buy, the scratch and its rewards, and the stored progress text.
#include <gtest/gtest.h>

#include <string>

#include "core/InputManager.h"
#include "core/Prefs.h"
#include "game/GameController.h"
#include "meta/Tutorial.h"
#include "meta/VipCardsPopup.h"
#include "meta/VipController.h"
#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/UISystem.h"
#include "record/PlayerManager.h"
#include "support/CommaLocale.h"
#include "support/MainSceneRig.h"
#include "tickets/ScratchTextureMask.h"

namespace quibb {
namespace {

using C = VipCards;

float& Points(C card, int piece) {
    return PlayerManager::vipCardsCurrentStatus_Cache[static_cast<size_t>(card)][static_cast<size_t>(piece)];
}

float Target(C card, int piece) {
    return PlayerManager::vipCardsTargetStatus[static_cast<size_t>(card)][static_cast<size_t>(piece)];
}

void CompleteCard(C card) {
    for (int p = 0; p < 8; ++p) Points(card, p) = Target(card, p);
}

TEST(VipRules, EachTicketIdFeedsItsCardAndOtherIdsKeepTheCollectingOne) {
    struct Case {
        int id;
        C expected;
    };
    for (const Case& c :
         {Case{0, C::BRONZE}, Case{1, C::SILVER}, Case{5, C::GOLD}, Case{6, C::DIAMOND}, Case{12, C::OBSIDIAN},
          Case{15, C::OBSIDIAN}, Case{16, C::GOLD}, Case{98, C::GOLD}, Case{99, C::RUBY}, Case{250, C::RUBY},
          Case{-1, C::EMERALD}, Case{-2, C::SAPPHIRE}, Case{-3, C::GOLD}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(VipController::CardForTicket(c.id, C::GOLD), c.expected);
    }
}

TEST(VipRules, PointsAreTheWholeThousandsSpentAtTheCardsRate) {
    struct Case {
        C card;
        uint64_t amount;
        float points;
    };
    for (const Case& c :
         {Case{C::BRONZE, 1000, 10}, Case{C::BRONZE, 999, 0}, Case{C::BRONZE, 10999, 100}, Case{C::SILVER, 5500, 10},
          Case{C::EMERALD, 2000, 4}, Case{C::GOLD, 3000, 3}, Case{C::SAPPHIRE, 40000, 40}, Case{C::DIAMOND, 3000, 1.5f},
          Case{C::OBSIDIAN, 10000, 1}, Case{C::OBSIDIAN, 999, 0}, Case{C::RUBY, 0, 30}, Case{C::RUBY, 5'000'000, 30}}) {
        SCOPED_TRACE(static_cast<int>(c.card));
        SCOPED_TRACE(c.amount);
        EXPECT_FLOAT_EQ(VipController::PointsFor(c.card, c.amount), c.points);
    }
}

// The tables the record relies on: Silver pays the slot machine's cap, and the prices of the first pieces.
TEST(VipRules, TheTablesHoldTheirCornerValues) {
    EXPECT_EQ(Target(C::BRONZE, 0), 80);
    EXPECT_EQ(Target(C::OBSIDIAN, 7), 100000);
    EXPECT_EQ(Target(C::SAPPHIRE, 7), 40000);
    EXPECT_EQ(PlayerManager::diamondBuyPrices[0][0], 3);
    EXPECT_EQ(PlayerManager::diamondBuyPrices[3][7], 3000);
    EXPECT_EQ(PlayerManager::diamondBuyPrices[7][7], 2500);
}

// The stored text: plain decimals with "." in any locale, read back exactly; damaged values fall back with a log.
TEST(VipRecord, TheProgressTextIsPlainDecimalsAndDamagedValuesFallBack) {
    test::QuietLog quiet;
    PlayerManager::vipCardsCurrentStatus_Cache = {};
    test::CommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "the test needs the " << test::CommaLocale::Name << " locale";
    Points(C::OBSIDIAN, 7) = 100000;
    Points(C::DIAMOND, 0) = 37.5f;
    Points(C::OBSIDIAN, 0) = 0.1f;
    const std::string text = PlayerManager::ExportVipCardsCurrentState();
    EXPECT_NE(text.find("0.1|0|0|0|0|0|0|100000"), std::string::npos) << text;
    EXPECT_NE(text.find("37.5|0"), std::string::npos) << text;
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    const auto saved = PlayerManager::vipCardsCurrentStatus_Cache.Get();
    PlayerManager::vipCardsCurrentStatus_Cache = {};
    PlayerManager::ImportVipCardsCurrentState(text);
    EXPECT_EQ(PlayerManager::vipCardsCurrentStatus_Cache.Get(), saved);

    struct Case {
        std::string piece;
        float kept;
        const char* log;
    };
    for (const Case& c : {Case{"abc", 0, "does not read"}, Case{"-5", 0, "outside"}, Case{"99999", 80, "outside"},
                          Case{"nan", 0, "does not read"}, Case{"12,5", 12.5f, nullptr}, Case{"1e+01", 10, nullptr}}) {
        SCOPED_TRACE(c.piece);
        PlayerManager::vipCardsCurrentStatus_Cache = {};
        LogCapture log;
        std::string damaged = c.piece + "|0|0|0|0|0|0|0";
        for (int card = 1; card < 8; ++card) damaged += "%0|0|0|0|0|0|0|0";
        PlayerManager::ImportVipCardsCurrentState(damaged);
        EXPECT_FLOAT_EQ(Points(C::BRONZE, 0), c.kept);
        if (c.log)
            EXPECT_TRUE(log.Contains(c.log));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
    LogCapture log;
    PlayerManager::ImportVipCardsCurrentState("1|2|3");
    EXPECT_TRUE(log.Contains("holds 1 cards, not 8"));
    PlayerManager::vipCardsCurrentStatus_Cache = {};
}

// The whole game, a returning player with coins to spend, the VIP controller and its screen.
struct VipTest : ::testing::Test, test::RoundRig {
    VipController* vip = nullptr;
    VipCardsPopup* screen = nullptr;
    void SetUp() override {
        quietVipCards = false;
        Start(100'000'000);
        vip = game->vip;
        screen = vip->vipPopup;
        ASSERT_NE(screen, nullptr);
    }
    // Spends on the card as a buy would.
    void Spend(C card, uint64_t amount) {
        vip->selectedForCollection = card;
        vip->AddVipPoints(amount);
    }
    // A result screen closes: the wait ends and a due opening happens.
    void ResultCloses() {
        VipController::WAIT_TO_SHOW = false;
        backend->Advance(1.0);
    }
    void OpenAt(int card) {
        screen->Show(card);
        backend->Advance(1.0);
        ASSERT_TRUE(screen->IsVisible());
    }
    VipCardBig& Card(C card) { return *screen->cards[static_cast<size_t>(card)]; }
};

TEST_F(VipTest, ATenThousandCoinSpendOnAnEmptyBronzeCardCompletesPieceOneAndLeavesTwentyInPieceTwo) {
    Spend(C::BRONZE, 10'000);
    EXPECT_EQ(Points(C::BRONZE, 0), 80);
    EXPECT_EQ(Points(C::BRONZE, 1), 20);
    EXPECT_EQ(Points(C::BRONZE, 2), 0);
    backend->Advance(1.0);
    EXPECT_EQ(vip->barPorgressText->Text(), "20/300");
    EXPECT_FALSE(screen->IsVisible()) << "the result has not closed yet";
    ResultCloses();
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->selectedID, static_cast<int>(C::BRONZE));
}

TEST_F(VipTest, OneLargeSpendRunsThroughSeveralPiecesAndTheScreenOpensOnceAtTheCardThatCompleted) {
    Spend(C::BRONZE, 1'000'000);  // 10,000 points: pieces 1 to 5 (4,530) and 5,470 of piece 6
    for (int p = 0; p < 5; ++p) EXPECT_EQ(Points(C::BRONZE, p), Target(C::BRONZE, p)) << p;
    EXPECT_EQ(Points(C::BRONZE, 5), 5470);
    // The player moves on to Bingo before the result closes: the screen still opens at Bronze.
    vip->SetVipCardLevel(-1);
    ResultCloses();
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->selectedID, static_cast<int>(C::BRONZE));
    EXPECT_FALSE(vip->WaitToShowPending());
}

TEST_F(VipTest, ADiamondSpendAddsHalfPointsAndTheBarWritesThemWithAPoint) {
    test::CommaLocale comma;
    Spend(C::DIAMOND, 3000);
    backend->Advance(0.5);
    EXPECT_EQ(vip->barPorgressText->Text(), "1.5/1000");
}

// When a completed piece opens the screen: after the wait clears, never by itself in the first run, and an open
// screen rescans in place; a complete card takes no more points.
TEST_F(VipTest, TheScreenWaitsForTheResultStaysShutInTheFirstRunAndAFullCardDropsPoints) {
    Spend(C::SAPPHIRE, 40'000);  // 40 points: none complete
    ResultCloses();
    EXPECT_FALSE(screen->IsVisible());

    Tutorial::TUTORIAL_IN_PROGRESS = true;
    Spend(C::SAPPHIRE, 10'000);  // piece 1 (50) completes
    EXPECT_EQ(Points(C::SAPPHIRE, 0), 50);
    ResultCloses();
    EXPECT_FALSE(screen->IsVisible()) << "the first run's tutorial opens it itself";
    Tutorial::TUTORIAL_IN_PROGRESS = false;

    OpenAt(static_cast<int>(C::SAPPHIRE));
    Spend(C::SAPPHIRE, 150'000);  // piece 2 (150) completes while the screen is open
    EXPECT_FALSE(vip->WaitToShowPending()) << "an open screen rescans rather than opening again";
    backend->Advance(0.5);
    EXPECT_FALSE(Card(C::SAPPHIRE).piecesBuy_BG[1]->ActiveSelf()) << "the piece's cover is gone";

    CompleteCard(C::RUBY);
    vip->selectedForCollection = C::RUBY;
    vip->AddVipPoints(0);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(Points(C::RUBY, p), Target(C::RUBY, p));
}

TEST_F(VipTest, OnlyTheNextPieceShowsItsPriceAndItsBuyTakesTheDiamondsOnceAndSaves) {
    PlayerManager::Data().currentDiamonds = 30;
    OpenAt(static_cast<int>(C::SILVER));
    VipCardBig& silver = Card(C::SILVER);
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(silver.piecesBuy_BG[static_cast<size_t>(p)]->ActiveSelf());
        EXPECT_EQ(silver.piecesBuy_Price[static_cast<size_t>(p)]->Parent()->LocalScale().x, p == 0 ? 1 : 0);
    }
    EXPECT_EQ(silver.piecesBuy_Price[0]->Text(), "25 <sprite=1>");
    // Piece 3 cannot be bought before piece 2: its tap does nothing.
    silver.piecesBuy_Btn[2]->Click();
    EXPECT_EQ(Points(C::SILVER, 2), 0);
    EXPECT_EQ(PlayerManager::Data().currentDiamonds.Get(), 30u);

    silver.piecesBuy_Btn[0]->Click();
    EXPECT_EQ(Points(C::SILVER, 0), 200);
    EXPECT_EQ(PlayerManager::Data().currentDiamonds.Get(), 5u);
    EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), 5u) << "the buy saves at once";
    backend->Advance(1.0);
    EXPECT_FALSE(silver.piecesBuy_BG[0]->ActiveSelf());
    EXPECT_EQ(silver.piecesBuy_Price[1]->Parent()->LocalScale().x, 1);
    // 5 diamonds do not buy the 50 of piece 2.
    silver.piecesBuy_Btn[1]->Click();
    EXPECT_EQ(Points(C::SILVER, 1), 0);
    EXPECT_EQ(PlayerManager::Data().currentDiamonds.Get(), 5u);
    EXPECT_FALSE(GameController::BlockUI()) << "the pieces' fades have ended";
}

// The carousel: a drag of 175 units or less snaps back on release, a longer one moves one card, never past the ends.
TEST_F(VipTest, ADragTurnsOneCardOnlyPastItsLimitAndNeverPastTheEnds) {
    OpenAt(0);
    const Vec2 centre = backend->ScreenCenterOf(*Card(C::BRONZE).rt);
    auto drag = [&](float dx) {
        backend->Drag(centre, {centre.x + dx, centre.y}, 12);
        backend->Advance(1.0);
    };
    struct Case {
        float dx;
        int card;
    };
    // The backend's screen is the 1080-unit canvas, so a screen unit is a canvas unit.
    for (const Case& c :
         {Case{-150, 0}, Case{-300, 1}, Case{-300, 2}, Case{160, 2}, Case{300, 1}, Case{300, 0}, Case{400, 0}}) {
        SCOPED_TRACE(c.dx);
        drag(c.dx);
        EXPECT_EQ(screen->selectedID, c.card);
        EXPECT_FLOAT_EQ(screen->scrollContent->AnchoredPosition().x, -VipCardsPopup::kCardSpacing * c.card);
    }
    screen->ScrollToAnotherCard(20);
    backend->Advance(1.0);
    EXPECT_EQ(screen->selectedID, 7);
    EXPECT_FALSE(screen->rightBtn->ActiveSelf());
    EXPECT_TRUE(screen->leftBtn->ActiveSelf());
}

// The first run's VIP steps: the bar opens the cards from stage 10 on, the piece pointed at is free and takes no
// diamonds, the arrows are ignored, and back at stage 13 closes the cards for the main menu.
TEST_F(VipTest, TheFirstRunsVipStepsBuyAPieceForFreeAndBackClosesTheCards) {
    Tutorial& tutorial = *game->tutorial;
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    tutorial.stageID = 9;
    vip->selectedForCollection = C::BRONZE;
    screen->Show_ClickPanel();
    backend->Advance(1.0);
    EXPECT_FALSE(screen->IsVisible()) << "not before the VIP bar step";
    tutorial.stageID = 10;
    vip->topBarButton->Click();
    backend->Advance(1.0);
    ASSERT_TRUE(screen->IsVisible());
    EXPECT_EQ(tutorial.Stage(), TutorialStage::VipCardsOpened);
    tutorial.stageID = 12;
    screen->Rescan(0);
    VipCardBig& bronze = Card(C::BRONZE);
    EXPECT_EQ(bronze.piecesBuy_Price[0]->Text(), "FREE");
    const uint64_t diamonds = PlayerManager::Data().currentDiamonds.Get();
    PlayerManager::Data().currentDiamonds = 0;  // free, whatever the purse
    bronze.piecesBuy_Btn[0]->Click();
    EXPECT_EQ(Points(C::BRONZE, 0), 80);
    EXPECT_EQ(PlayerManager::Data().currentDiamonds.Get(), 0u);
    EXPECT_EQ(tutorial.Stage(), TutorialStage::VipPieceBought);
    EXPECT_EQ(bronze.piecesBuy_Price[1]->Text(), "8 <sprite=1>") << "from stage 13 on pieces cost again";
    PlayerManager::Data().currentDiamonds = diamonds;
    screen->rightBtn->Click();
    backend->Advance(0.5);
    EXPECT_EQ(screen->selectedID, static_cast<int>(C::BRONZE));
    // The input lock that a scratch release clears is cleared whoever set it.
    InputManager::BLOCK_INPUT = true;
    screen->OnLeftMouseUp();
    EXPECT_FALSE(InputManager::BLOCK_INPUT);

    backend->Advance(1.0);
    game->ReturnOneStateBack();
    backend->Advance(1.0);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(tutorial.Stage(), TutorialStage::BackOnTheMainMenu);
    EXPECT_EQ(game->gameState, GameState::MENU_MAIN);
    Tutorial::TUTORIAL_IN_PROGRESS = false;
}

// A complete card centred on the screen is scratchable; past 62.5 % cleared it pays its reward once, saved with
// its scratch state; hiding the screen ends the scratch loop.
struct VipScratch : VipTest {
    // Scratches the selected card's cover until `fraction` of it is clear, then reports one hold over it.
    void ScratchTo(float fraction) {
        ScratchTextureMask& stm = *screen->stm;
        for (int row = 0; row < 64 && stm.GetTextureFillRatio() <= fraction; ++row)
            for (int col = 0; col <= 16 && stm.GetTextureFillRatio() <= fraction; ++col)
                stm.PaintTexture(static_cast<float>(col) / 16.0f, static_cast<float>(row) / 63.0f, false);
        Hold();
    }
    void Hold() {
        Image& cover = *Card(static_cast<C>(screen->selectedID)).cardImg_FG;
        const Vec2 centre = Engine::Get().UI().ScreenRectOf(cover).Center();
        // An even frame, so the hold paints as it reports.
        if (Engine::Get().GetTime().frameCount % 2 != 0) backend->StepFrames(1);
        screen->OnLeftMouse(GameController::cam->ScreenPointToRay({centre.x, centre.y, 0}));
    }
};

TEST_F(VipScratch, TheCoverPaysAboveFiveEighthsClearedOnceAndTheStoreAgrees) {
    CompleteCard(C::BRONZE);
    OpenAt(static_cast<int>(C::BRONZE));
    VipCardBig& bronze = Card(C::BRONZE);
    ASSERT_TRUE(bronze.scratchEnabled);
    EXPECT_TRUE(screen->ScratchLoopPlaying());
    const uint64_t coins = PlayerManager::Data().currentMoney.Get();
    screen->OnLeftMouseDown();
    EXPECT_TRUE(InputManager::BLOCK_INPUT);
    ScratchTo(0.6f);
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), coins) << "not yet past 62.5 %";
    EXPECT_TRUE(bronze.cardImg_FG->ActiveSelf());
    ScratchTo(0.63f);
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), coins + 250'000u);
    EXPECT_FALSE(bronze.cardImg_FG->ActiveSelf());
    EXPECT_EQ(PlayerManager::vipCardsScratchStatus_Cache[0], 1);
    EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), coins + 250'000u);
    EXPECT_EQ(Prefs::Plain().GetString("vipCardsScratchStatus"), "1%0%0%0%0%0%0%0");
    Hold();
    ScratchTo(0.99f);
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), coins + 250'000u) << "paid once";
    screen->OnLeftMouseUp();
    backend->Advance(0.5);
    EXPECT_FALSE(bronze.scratchEnabled);
    EXPECT_EQ(screen->smallCollectionCardsRT[0]->LocalScale().x, 1);
}

TEST_F(VipScratch, EachRewardKindPaysWhatItSays) {
    struct Case {
        CardRewardsType type;
        int32_t value;
    };
    for (const Case& c : {Case{CardRewardsType::COINS, 1000}, Case{CardRewardsType::GEMS, 40},
                          Case{CardRewardsType::FREE_PIGGY_BREAKS, 5}, Case{CardRewardsType::REMOVE_ADS, 1},
                          Case{CardRewardsType::SLOT_CAPACITY_100, 100}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayerManager::vipCardsScratchStatus_Cache = {};
        CompleteCard(C::GOLD);
        VipCardBig& gold = Card(C::GOLD);
        gold.rewardType = c.type;
        gold.value = c.value;
        const PlayerData before = PlayerManager::Data();
        OpenAt(static_cast<int>(C::GOLD));
        ScratchTo(0.7f);
        const PlayerData& after = PlayerManager::Data();
        EXPECT_EQ(after.currentMoney.Get(),
                  before.currentMoney.Get() + (c.type == CardRewardsType::COINS ? 1000u : 0u));
        EXPECT_EQ(after.currentDiamonds.Get(),
                  before.currentDiamonds.Get() + (c.type == CardRewardsType::GEMS ? 40u : 0u));
        EXPECT_EQ(after.freePiggyBreaks,
                  before.freePiggyBreaks + (c.type == CardRewardsType::FREE_PIGGY_BREAKS ? 5 : 0));
        EXPECT_EQ(after.removeAds, c.type == CardRewardsType::REMOVE_ADS ? 1 : before.removeAds);
        if (c.type == CardRewardsType::SLOT_CAPACITY_100) {
            EXPECT_EQ(after.slot_MaxSpinsLimit, 100);
            EXPECT_EQ(after.slot_AvailableSpins, 100);
        }
        EXPECT_EQ(Prefs::Plain().GetInt("freePiggyBreaks"), after.freePiggyBreaks) << "saved with the scratch";
        EXPECT_EQ(Prefs::Plain().GetInt("removeAds"), after.removeAds);
        screen->Hide(0);
        backend->Advance(0.5);
        EXPECT_FALSE(screen->ScratchLoopPlaying());
    }
}

TEST_F(VipScratch, AFullCardOffCentreIsNotScratchableAndHidingEndsTheScratchLoop) {
    CompleteCard(C::EMERALD);
    OpenAt(static_cast<int>(C::RUBY));
    EXPECT_FALSE(Card(C::EMERALD).scratchEnabled);
    EXPECT_FALSE(screen->ScratchLoopPlaying());
    screen->rightBtn->Click();
    backend->Advance(1.0);
    EXPECT_EQ(screen->selectedID, static_cast<int>(C::EMERALD));
    EXPECT_TRUE(Card(C::EMERALD).scratchEnabled);
    EXPECT_TRUE(screen->ScratchLoopPlaying());
    game->ReturnOneStateBack();
    backend->Advance(1.0);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FALSE(screen->ScratchLoopPlaying());
}

}  // namespace
}  // namespace quibb

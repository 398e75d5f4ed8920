// The ticket round in the whole main scene: buy, draw, check-win and the after-result panel, and the rules of
// currency and mission progress.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AntiCheatUtils.h"
#include "core/InputManager.h"
#include "core/Prefs.h"
#include "core/TextUtils.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "services/ZorvManager.h"
#include "support/GameDataFolder.h"
#include "support/MainSceneRig.h"
#include "support/QuietLog.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

using test::RoundRig;

// Joins the gtest fixture to the scene rig, so a test body can call Start, Selected and
// FinishResult and reach game and backend without a prefix. A test that needs a new scene for each
// case uses plain TEST and builds a RoundRig inside its loop.
struct TicketRoundTest : ::testing::Test, RoundRig {};

TEST(TicketRound, TheBuyTakesThePriceWhenTheCoinsCoverItAndNothingElseWhenTheyDoNot) {
    struct Case {
        uint64_t coins;
        bool bought;
    };
    // Triple Luck costs 3,000.
    for (const Case& c : {Case{3000, true}, Case{2999, false}}) {
        SCOPED_TRACE(c.coins);
        RoundRig rig;
        rig.Start(c.coins);
        GameController& game = *rig.game;
        // Read after Start and compared as a difference, so the check does not depend on the count
        // a started scene begins with.
        const int32_t opened = PlayerManager::Data().openedTicketsGlobalCount.Get();
        game.ui.buyTicketBtn->Click();
        // The state is checked only after a second of simulated time, which gives the move to the
        // scratch state time to finish.
        rig.backend->Advance(1.0);
        EXPECT_EQ(game.gameState, c.bought ? GameState::GAME_SCRATCH : GameState::MENU_TICKETS_ZOOM);
        // With 3,000 coins the price leaves exactly 0. With 2,999 the buy is one coin short, so
        // the whole balance has to stay; a partial charge would fail here.
        EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), c.bought ? 0u : c.coins);
        EXPECT_EQ(rig.StoredCoins(), c.bought ? 0u : c.coins) << "the store agrees with the record";
        EXPECT_EQ(PlayerManager::Data().openedTicketsGlobalCount.Get(), opened + (c.bought ? 1 : 0));
    }
}

TEST_F(TicketRoundTest, TheDrawLandsInTheLevelBlockThatTheCardShowsAndCheckWinPaysItOnce) {
    // A fixed seed gives the eight rounds a repeatable sequence of draws.
    Random::Seed(11);
    Start(100000);
    for (int round = 0; round < 8; ++round) {
        // Taken before the buy, so the sum at the end of the round has to account for both the
        // price and the prize.
        const uint64_t before = PlayerManager::Data().currentMoney.Get();
        game->ui.buyTicketBtn->Click();
        backend->Advance(1.0);
        ASSERT_EQ(game->gameState, GameState::GAME_SCRATCH);
        const TicketData& d = *Selected().ticketData;
        // The level is worked out again from the drawn number and the prize from the level, so a
        // game that took any of the three from a different draw would fail.
        EXPECT_EQ(game->winLevel, d.WinLevelOf(game->ticketnum));
        EXPECT_EQ(game->winValue, d.PrizeOf(game->winLevel));
        game->ui.checkWinBtn->Click();
        game->ui.checkWinBtn->Click();  // a second tap during the slide-out pays nothing
        FinishResult();
        // From 100,000 coins, a losing 3,000 ticket must leave 97,000. A winning one adds the
        // prize once; if the second tap paid again, the balance would be too high by one more
        // prize.
        EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), before - d.price.Get() + game->winValue);
        EXPECT_EQ(StoredCoins(), PlayerManager::Data().currentMoney.Get());
        EXPECT_EQ(game->buttonsState, BottomButtonsState::CHECK_WIN_BONUS);
        // The next round buys from the zoomed ticket, so the round has to end there. The ASSERT
        // below stops the test early, because later rounds would mean nothing from another state.
        game->ReturnOneStateBack();
        backend->Advance(1.0);
        ASSERT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM);
    }
}

TEST_F(TicketRoundTest, TheResultOpensAfterTwoSecondsOrTheRevealWhicheverIsLonger) {
    Random::Seed(3);
    // The rating prompt, due after a win from the tenth ticket on, would hold the panel back.
    Prefs::Plain().SetInt("ratingWasVisible", 1);
    Start(100000);
    int checked = 0;
    for (int round = 0; round < 30 && checked < 2; ++round) {
        game->ui.buyTicketBtn->Click();
        backend->Advance(1.0);
        const bool win = game->winValue != 0;
        const float reveal = win ? 0.625f * static_cast<float>(Selected().itemsToFadeIn.size()) : 0;
        game->ui.checkWinBtn->Click();
        if (win) {
            const double wait = std::max(2.0, static_cast<double>(reveal));
            backend->Advance(wait - 0.1);
            EXPECT_FALSE(game->resultScreen->IsShown()) << "the result is not in yet";
            backend->Advance(0.2);
            EXPECT_TRUE(game->resultScreen->IsShown());
            FinishResult();
            ++checked;
        } else {
            backend->Advance(0.5);
        }
        EXPECT_EQ(game->buttonsState, BottomButtonsState::CHECK_WIN_BONUS);
        game->ReturnOneStateBack();
        backend->Advance(1.0);
    }
    EXPECT_EQ(checked, 2);
}

// The hand hint, 3.4 s after the draw: the incoming hand; the scratching hand, which then rubs over the card there
// and back 8 times in 0.3 s each; the hiding hand; 0.6 s with no hand; and the incoming hand again. A touch on the
// card hides it for good.
TEST_F(TicketRoundTest, TheHandHintPlaysItsThreeAnimationsInACycleUntilATouch) {
    Start(100000);
    Node* hand = game->im->handParent;
    ASSERT_NE(hand, nullptr) << "the ticket view builds the hand";
    auto phase = [hand]() -> std::string {
        if (!hand->ActiveSelf()) return "off";
        const std::pair<std::string_view, const char*> parts[] = {{InputManager::kHandIncoming, "in"},
                                                                  {InputManager::kHandScratching, "scratch"},
                                                                  {InputManager::kHandHiding, "out"}};
        for (const auto& [name, label] : parts) {
            if (Node* n = hand->Find(name); n && n->ActiveSelf()) return label;
        }
        return "pause";
    };
    const Vec3 start{-0.346f, 0.5f, 1};
    const Vec3 end{-0.76f, 0.91f, 1};
    game->ui.buyTicketBtn->Click();
    // Each run of frames in one phase, and the times the rub reached its far end.
    std::vector<std::pair<std::string, int>> runs;
    int arrivals = 0;
    bool atEnd = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        backend->Step();
        const std::string p = phase();
        if (runs.empty() || runs.back().first != p) runs.push_back({p, 0});
        ++runs.back().second;
        const bool nowAtEnd = (hand->LocalPosition() - end).Length() < 1e-3f;
        arrivals += nowAtEnd && !atEnd;
        atEnd = nowAtEnd;
        if (p == "in" || p == "out") {
            EXPECT_LT((hand->LocalPosition() - start).Length(), 1e-4f) << p;
        }
    }
    struct Expected {
        const char* phase;
        double seconds;
    };
    // The scratching hand plays 4 frames at 12 a second before the 8 legs of the rub.
    const std::vector<Expected> cycle = {{"in", 0.4}, {"scratch", 4 / 12.0 + 8 * 0.3}, {"out", 1 / 3.0}, {"pause", 0.6},
                                         {"in", 0.4}, {"scratch", 4 / 12.0 + 8 * 0.3}};
    ASSERT_GE(runs.size(), cycle.size() + 1);
    EXPECT_EQ(runs[0].first, "off");
    EXPECT_NEAR(runs[0].second / 60.0, 3.4, 0.2) << "the hint waits 3.4 s after the draw";
    for (size_t i = 0; i < cycle.size(); ++i) {
        EXPECT_EQ(runs[i + 1].first, cycle[i].phase) << i;
        EXPECT_NEAR(runs[i + 1].second / 60.0, cycle[i].seconds, 2.5 / 60) << cycle[i].phase << " " << i;
    }
    EXPECT_GE(arrivals, 4) << "4 trips to the far end in the first rub";

    // A touch on the card hides the hand; the cycle does not come back.
    const Vec3 card = GameController::cam->WorldToScreenPoint(Selected().WorldPosition());
    backend->Tap({card.x, card.y});
    EXPECT_EQ(phase(), "off");
    backend->Advance(8);
    EXPECT_EQ(phase(), "off");
}

// On the big-win screen, which shows while check-win's input lock holds, the back key acts as a tap: during the
// climb it skips to the last step, after the count it closes the screen and the round goes on.
TEST_F(TicketRoundTest, TheBackKeySkipsAndClosesTheBigWinScreenAsATapDoes) {
    Start(100000);
    // Every number wins level 8: a climb of two steps.
    game->totalCountOverride = 100;
    game->winCountsOverride = {0, 0, 0, 0, 0, 0, 0, 0, 100, 0};
    game->ui.buyTicketBtn->Click();
    backend->Advance(1.0);
    game->ui.checkWinBtn->Click();
    ASSERT_TRUE(
        backend->AdvanceUntil([this] { return game->resultScreen->IsShown() && !GameController::BlockUI(); }, 4));
    ASSERT_TRUE(InputManager::BLOCK_INPUT) << "check-win's lock still holds";
    backend->PressKey(Key::Escape);
    backend->Advance(1.5);
    EXPECT_TRUE(game->resultScreen->lastAnim) << "skipped to the last step, its count done";
    EXPECT_TRUE(game->resultScreen->IsShown());
    backend->PressKey(Key::Escape);
    backend->Advance(0.5);
    EXPECT_FALSE(game->resultScreen->IsShown());
    EXPECT_EQ(game->buttonsState, BottomButtonsState::CHECK_WIN_BONUS);
}

TEST_F(TicketRoundTest, ExperienceIsATenthOfThePaidPrice) {
    Start(100000);
    // The tenth is rounded down: 9 gives 0 and 25 gives 2, so a price below 10 earns no
    // experience.
    EXPECT_EQ(PlayerManager::GetXpFromPrice(9), 0);
    EXPECT_EQ(PlayerManager::GetXpFromPrice(25), 2);
    EXPECT_EQ(PlayerManager::GetXpFromPrice(3000), 300);
    // The expected gain comes from the price alone, never from the prize, so the test needs no
    // seed and holds for a win and a loss alike.
    const int32_t xp = PlayerManager::Data().currentXp.Get();
    game->ui.buyTicketBtn->Click();
    backend->Advance(1.0);
    game->ui.checkWinBtn->Click();
    FinishResult();
    EXPECT_EQ(PlayerManager::Data().currentXp.Get(), xp + 300);
    // The stored level must be the one that the new experience total gives, so the two fields
    // cannot drift apart.
    EXPECT_EQ(PlayerManager::Data().currentLevel.Get(), PlayerManager::GetLevelFromXP(xp + 300));
}

// A paid ticket's experience is owed once check-win has decided the result: it is stored with the result, so a quit
// during the big-win screen keeps it; when the screen closes the bar catches up and nothing is added twice.
TEST(TicketRound, TheExperienceIsStoredWithTheResultAndPaidOnce) {
    for (const bool quitOnTheBigWinScreen : {true, false}) {
        SCOPED_TRACE(quitOnTheBigWinScreen);
        RoundRig rig;
        rig.Start(100000);
        GameController& game = *rig.game;
        game.totalCountOverride = 100;
        game.winCountsOverride = {0, 0, 0, 0, 0, 0, 0, 0, 0, 100};
        const int32_t xp = PlayerManager::Data().currentXp.Get();
        const int32_t owed = PlayerManager::GetXpFromPrice(3000);
        game.ui.buyTicketBtn->Click();
        rig.backend->Advance(1.0);
        game.ui.checkWinBtn->Click();
        EXPECT_EQ(Prefs::Obscured().GetInt("current_xp"), xp + owed) << "stored with the result";
        rig.backend->Advance(3.0);
        ASSERT_TRUE(game.resultScreen->IsShown());
        if (quitOnTheBigWinScreen) {
            rig.backend->Shutdown();
            EXPECT_EQ(Prefs::Obscured().GetInt("current_xp"), xp + owed);
            EXPECT_EQ(Prefs::Obscured().GetInt("current_level"), PlayerManager::GetLevelFromXP(xp + owed));
            continue;
        }
        rig.FinishResult();
        rig.FinishLevelUp();
        EXPECT_FALSE(game.resultScreen->IsShown());
        EXPECT_EQ(PlayerManager::Data().currentXp.Get(), xp + owed) << "paid once";
        EXPECT_EQ(Prefs::Obscured().GetInt("current_xp"), xp + owed);
        EXPECT_EQ(PlayerManager::Data().currentLevel.Get(), PlayerManager::GetLevelFromXP(xp + owed));
        EXPECT_EQ(game.ui.currentLevel->Text(), "LEVEL " + std::to_string(PlayerManager::GetLevelFromXP(xp + owed)))
            << "the bar has caught up";
    }
}

TEST_F(TicketRoundTest, TheTutorialsTicketsWinAtLevelsSixAndNine) {
    Start(100000);
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    // One buy for each entry. The second 9 shows that the level stays there for the third ticket
    // and does not go back to 6.
    for (int expected : {6, 9, 9}) {
        game->ui.buyTicketBtn->Click();
        backend->Advance(1.0);
        EXPECT_EQ(game->winLevel, expected);
        game->ui.checkWinBtn->Click();
        FinishResult();
        // A round adds experience and may raise the level, so a level-up is finished before the
        // state is set for the next buy.
        FinishLevelUp();
        game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        backend->Advance(1.0);
    }
}

TEST_F(TicketRoundTest, TheRemoteWinTableIsUsedOnlyWhenItFitsATenLevelTicket) {
    Start(1000000);
    struct Case {
        int total;
        std::vector<int32_t> counts;
        bool used;
    };
    // Each refused case breaks one rule. The count of 101 exceeds the pool of 100. The table with
    // -1 still sums to 99, so only a check of the single counts can refuse it. The pool of 0
    // matches its sum but leaves no number to draw. The last table sums correctly but has nine
    // counts for ten levels.
    const std::vector<Case> cases = {
        {100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, true},   // every number wins the lowest prize
        {100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 101}, false},  // more wins than numbers
        {100, {0, 0, 0, 0, 0, 0, 0, 0, -1, 100}, false}, {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {100, {0, 0, 0, 0, 0, 0, 0, 0, 100}, false},  // nine counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Clears the overrides on the ticket data, where -1 stands for no total, so that a table
        // taken in one case cannot decide the next.
        Selected().ticketData->winCounts_Override.clear();
        Selected().ticketData->totalCount_Override = -1;
        game->totalCountOverride = c.total;
        game->winCountsOverride = c.counts;
        game->ui.buyTicketBtn->Click();
        backend->Advance(1.0);
        if (c.used) {
            // Nine empty blocks are followed by one of 100 numbers, so each number from 0 to 99
            // falls into level 9, whatever is drawn.
            EXPECT_EQ(game->winLevel, 9);
            EXPECT_LT(game->ticketnum, 100);
        } else {
            // For a refused table the ticket's own total must still be the standard pool, which
            // shows that nothing of the table was taken over.
            EXPECT_EQ(Selected().ticketData->totalCount(), TicketData::StandardPool);
        }
        game->ui.checkWinBtn->Click();
        FinishResult();
        FinishLevelUp();
        game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        backend->Advance(1.0);
    }
}

// The floating buttons (daily missions, piggy bank) stay off for a player's first two tickets: the buy of the third
// brings them, and only for a player past the consent.
TEST(TicketRound, TheFloatButtonsComeWithTheThirdTicket) {
    struct Case {
        int32_t openedBefore;
        int32_t consentAnswered;
        bool shown;
    };
    for (const Case& c :
         {Case{0, 1, false}, Case{1, 1, false}, Case{2, 1, true}, Case{7, 1, true}, Case{2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.openedBefore << " opened, consent " << c.consentAnswered);
        RoundRig rig;
        rig.Start(100000);
        GameController& game = *rig.game;
        // Each button's canvas, off as for a player who has not yet opened three tickets.
        Node* const canvases[] = {&Engine::Get().SceneRoot().AddChild<Node>("FloatMissionCanvas"),
                                  &Engine::Get().SceneRoot().AddChild<Node>("PiggyBankCanvas")};
        for (Node* canvas : canvases) canvas->AddCanvas().SetEnabled(false);
        game.floatMission->canvas = canvases[0];
        game.piggyBank->canvas = canvases[1];
        PlayerManager::Data().openedTicketsGlobalCount = c.openedBefore;
        PlayerManager::Data().gdprConsentAnswered = c.consentAnswered;
        game.ui.buyTicketBtn->Click();
        rig.backend->Advance(1.0);
        ASSERT_EQ(game.gameState, GameState::GAME_SCRATCH);
        EXPECT_EQ(PlayerManager::Data().openedTicketsGlobalCount.Get(), c.openedBefore + 1);
        for (Node* canvas : canvases) EXPECT_EQ(canvas->GetCanvas()->Enabled(), c.shown) << canvas->Name();
    }
}

// While the finger scratches, the check-win button comes only once more than half of the cover is off: at exactly
// half, and a pixel below, it stays away.
TEST_F(TicketRoundTest, CheckWinShowsOnceMoreThanHalfTheCoverIsScratched) {
    Start(100000);
    game->ui.buyTicketBtn->Click();
    backend->Advance(1.0);
    ASSERT_EQ(game->gameState, GameState::GAME_SCRATCH);
    ScratchTextureMask& mask = *game->ticketsMenu->stm;
    const Vec3 card = Engine::Get().MainCamera().WorldToScreenPoint(Selected().foregroundImage->WorldPosition());
    backend->Press({card.x, card.y});
    backend->StepFrames(4);
    ASSERT_GT(mask.textureTransparentPixels, 0) << "the finger scratches the card";
    EXPECT_NE(game->buttonsState, BottomButtonsState::CHECK_WIN);
    const int32_t half = mask.textureTotalPixels / 2;
    ASSERT_EQ(half * 2, mask.textureTotalPixels);
    struct Case {
        int32_t scratched;
        bool shown;
    };
    for (const Case& c : {Case{half - 1, false}, Case{half, false}, Case{half + 1, true}}) {
        SCOPED_TRACE(c.scratched);
        // The finger stays where it was, so it scratches nothing more.
        mask.textureTransparentPixels = c.scratched;
        backend->StepFrames(4);
        EXPECT_EQ(mask.textureTransparentPixels, c.scratched);
        EXPECT_EQ(game->buttonsState == BottomButtonsState::CHECK_WIN, c.shown);
        EXPECT_EQ(game->ui.checkWinBtn->ActiveSelf(), c.shown);
    }
    backend->Release();
}

// The panel after a paid win offers the double-up in 66 of 100 cases; whenever it shows, on the very first paid
// ticket too, pressing it plays the rewarded ad and pays the win again.
TEST(TicketRound, TheDoubleUpThatTheFirstPaidWinOffersPaysTheWinAgain) {
    bool offered = false;
    for (uint64_t seed = 1; seed <= 12 && !offered; ++seed) {
        SCOPED_TRACE(seed);
        RoundRig rig;
        Random::Seed(seed);
        rig.Start(100000);
        GameController& game = *rig.game;
        // Every number wins level 6, a level the double-up is offered for.
        game.totalCountOverride = 100;
        game.winCountsOverride = {0, 0, 0, 0, 0, 0, 100, 0, 0, 0};
        game.ui.buyTicketBtn->Click();
        rig.backend->Advance(1.0);
        ASSERT_EQ(PlayerManager::Data().openedTicketsGlobalCount.Get(), 1) << "the player's first ticket";
        ASSERT_EQ(game.winLevel, 6);
        const uint64_t prize = game.winValue;
        game.ui.checkWinBtn->Click();
        rig.FinishResult();
        rig.FinishLevelUp();
        ASSERT_EQ(game.buttonsState, BottomButtonsState::CHECK_WIN_BONUS);
        if (!game.ui.getBonusBtn_Narrow->ActiveSelf()) continue;
        offered = true;
        const uint64_t before = PlayerManager::Data().currentMoney.Get();
        AntiCheatUtils::IS_ONLINE = true;
        ASSERT_TRUE(rig.backend->AdvanceUntil([] { return ZorvManager::Instance()->Ads().IsRewardedReady(); }, 5));
        game.ui.getBonusBtn_Narrow->Click();
        rig.backend->Advance(7);
        EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), before + prize) << "the shown button acts";
        EXPECT_EQ(rig.StoredCoins(), before + prize);
    }
    EXPECT_TRUE(offered);
}

// The standard counts of 200,000 numbers: each level's block is drawn as often as its count says (a chi-square
// bound at a significance far below any seeded run's chance).
TEST(TicketDraw, UniformNumbersLandInEachLevelsBlockAsOftenAsItsCount) {
    Random::Seed(2024);
    TicketData d;
    d.price = 1000;
    d.winPrices = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<int32_t> counts = TicketData::StandardCounts();
    // Ten slots for the winning levels and an eleventh, at index 10, for the losing numbers, which
    // WinLevelOf reports as a negative level.
    std::vector<int64_t> seen(11, 0);
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const int32_t level = d.WinLevelOf(Random::Range(0, d.totalCount()));
        ++seen[level < 0 ? 10 : static_cast<size_t>(level)];
    }
    double chi2 = 0;
    int64_t wins = 0;
    for (size_t i = 0; i < 11; ++i) {
        // The losing slot gets what the pool has left after the 78,000 winning numbers. The loop
        // also sums the counts, so the check after it confirms that figure.
        const double expectedShare = i < 10 ? counts[i] : TicketData::StandardPool - 78000;
        if (i < 10) wins += counts[i];
        const double expected = draws * expectedShare / TicketData::StandardPool;
        // Adds the squared distance relative to the expected count: 1,100 seen where 1,000 were
        // expected adds 10. The division needs each standard count to be above zero.
        chi2 += (seen[i] - expected) * (seen[i] - expected) / expected;
    }
    EXPECT_EQ(wins, 78000);
    // 10 degrees of freedom: the 99.9th percentile is 29.6.
    EXPECT_LT(chi2, 29.6);
}

TEST(TicketDraw, NumbersAtOrPastTheSumOfTheCountsLose) {
    TicketData d;
    d.price = 10;
    d.winPrices = {50, 20, 10};
    // The counts are laid end to end from number 0: level 0 owns 0, level 1 owns 1 and 2, and
    // level 2 owns 3 to 5. The sum is 6, so 6 to 9 of the ten numbers lose.
    d.winCounts_ = {1, 2, 3};
    d.totalCount_Override = 10;
    const std::vector<int32_t> levels = {0, 1, 1, 2, 2, 2, -1, -1, -1, -1};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(d.WinLevelOf(n), levels[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(d.PrizeOf(-1), 0u);
}

// The log and data folder members are built before the constructor loads the record and destroyed
// after the destructor resets it, so both calls run while they are in place. Keep that order when
// adding members.
struct CurrencyTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    CurrencyTest() { PlayerManager::Load(); }
    ~CurrencyTest() override { PlayerManager::ResetForNewRun(); }
};

TEST_F(CurrencyTest, AdditionsAndRemovalsNeverSaveAndARemovalBeyondTheBalanceLeavesZero) {
    PlayerData& p = PlayerManager::Data();
    p.currentMoney = 100;
    p.currentDiamonds = 30;
    // Puts a known 100 into the store. After the addition the record holds 600 while the store
    // must still read 100, which shows that AddCoins did not save.
    PlayerManager::Save();
    PlayerManager::AddCoins(500, PlayerManager::Earned, false);
    EXPECT_EQ(p.currentMoney.Get(), 600u);
    EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), 100u) << "the caller saves";
    PlayerManager::RemoveDiamonds(int32_t{10});
    EXPECT_EQ(p.currentDiamonds.Get(), 20u);
    // One coin more than the 600 held. An unsigned subtraction would wrap to a huge balance, so
    // the result has to stop at 0.
    PlayerManager::RemoveCoins(uint64_t{601}, PlayerManager::Earned);
    EXPECT_EQ(p.currentMoney.Get(), 0u) << "never a wrapped balance";
    PlayerManager::AddDiamonds(int32_t{5}, PlayerManager::Bought, false);
    EXPECT_EQ(p.currentDiamonds.Get(), 25u);
}

// The slot rules of mission progress, one table: slot, its mission, the call, and the progress after it.
TEST_F(CurrencyTest, MissionProgressFollowsTheRuleOfEachSlot) {
    using T = DailyMissionType;
    // Builds the text that a mission slot holds. The target is 10 throughout, and one case starts
    // far above it, so progress is not held at the target.
    auto mission = [](T type, int32_t secondary, int32_t current) {
        DailyMission m;
        m.missionType = type;
        m.missionGetValue = 10;
        m.missionGetValueSecondary = secondary;
        m.currentValue = current;
        return m.Export();
    };
    struct Case {
        int slot;
        std::string text;
        T type;
        int32_t add, secondary;
        int32_t expected;
    };
    // In slot 1 the secondary value of the call must equal the mission's: 8 against 7 counts
    // nothing, 7 counts, and a mission with -1 accepts any. Slot 2 counts although 0 differs from
    // 3. In slot 3 a bet of 400 does not count for a mission that asks for 500. In slot 4 a call
    // of another type changes nothing.
    const std::vector<Case> cases = {
        {1, mission(T::SCRATCH_TICKET_COUNT_NO_FREE, 7, 0), T::SCRATCH_TICKET_COUNT_NO_FREE, 1, 8, 0},
        {1, mission(T::SCRATCH_TICKET_COUNT_NO_FREE, 7, 0), T::SCRATCH_TICKET_COUNT_NO_FREE, 1, 7, 1},
        {1, mission(T::SCRATCH_TICKET_COUNT_NO_FREE, -1, 2), T::SCRATCH_TICKET_COUNT_NO_FREE, 1, 8, 3},
        {1, mission(T::WIN_TICKET_SUM_VALUE_NO_FREE, -1, 2147483000), T::WIN_TICKET_SUM_VALUE_NO_FREE, 5000, 0,
         2147483647},
        {2, mission(T::BINGO_OPEN_CHESTS, 3, 1), T::BINGO_OPEN_CHESTS, 1, 0, 2},
        {3, mission(T::PYRAMID_REACH_ROW, -1, 3), T::PYRAMID_REACH_ROW, 2, 0, 3},
        {3, mission(T::PYRAMID_REACH_ROW, -1, 3), T::PYRAMID_REACH_ROW, 4, 0, 4},
        {3, mission(T::PYRAMID_PLAY_BET_VALUE_COUNT, 500, 0), T::PYRAMID_PLAY_BET_VALUE_COUNT, 1, 400, 0},
        {4, mission(T::WATCH_VIDEO, -1, 0), T::WATCH_VIDEO, 1, 0, 1},
        {4, mission(T::WATCH_VIDEO, -1, 0), T::BINGO_BET_SUM, 1, 0, 0},
    };
    PlayerData& p = PlayerManager::Data();
    std::string* slots[4] = {&p.dailyMission1, &p.dailyMission2, &p.dailyMission3, &p.dailyMission4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Resets all four slots, so that a mission from an earlier case cannot take part. The slot
        // numbers in the table start at 1, hence the subtraction when one is filled.
        for (std::string* s : slots) *s = "-1";
        *slots[c.slot - 1] = c.text;
        PlayerManager::ProcessMission(c.type, c.add, c.secondary);
        // Most types add, and 2,147,483,000 + 5,000 stops at the int32 maximum. Reaching a row
        // keeps the larger value instead: row 2 leaves 3 as it is, row 4 raises it to 4.
        EXPECT_EQ(DailyMission().Import(*slots[c.slot - 1]).currentValue, c.expected);
    }
}

TEST_F(CurrencyTest, AMissionThatDoesNotReadIsSkippedTheOthersCountAndTheRecordIsSaved) {
    PlayerData& p = PlayerManager::Data();
    DailyMission m;
    m.missionType = DailyMissionType::WATCH_VIDEO;
    p.dailyMission1 = "damaged;text";
    p.dailyMission4 = m.Export();
    // Changed in the record only. Finding 4,242 in the store afterwards shows that ProcessMission
    // saved the record, although one slot could not be read.
    p.currentMoney = 4242;
    PlayerManager::ProcessMission(DailyMissionType::WATCH_VIDEO, 1, 0);
    EXPECT_EQ(p.dailyMission1, "damaged;text");
    EXPECT_EQ(DailyMission().Import(p.dailyMission4).currentValue, 1);
    EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), 4242u) << "it saves whatever counted";
}

TEST_F(TicketRoundTest, TheCountersCountUpOverASecondAndShowADecreaseAtOnce) {
    Start(1000);
    Label& coins = *game->ui.coinsText;
    PlayerManager::AddCoins(6000, PlayerManager::Earned, false);
    game->RefreshCoinsDiamondsValueUI();
    // Half way through the count from 1,000 to 7,000 the label may show neither end. No exact
    // value is asked for, so the test does not fix the curve of the count.
    backend->Advance(0.5);
    EXPECT_NE(coins.Text(), "1,000");
    EXPECT_NE(coins.Text(), "7,000") << "still counting half way";
    backend->Advance(0.7);
    EXPECT_EQ(coins.Text(), "7,000");
    PlayerManager::RemoveCoins(uint64_t{2500}, PlayerManager::Earned);
    game->RefreshCoinsDiamondsValueUI();
    // Checked with no time advanced since the refresh: 7,000 - 2,500 has to be on the label at
    // once.
    EXPECT_EQ(coins.Text(), "4,500");
}

// Counts near the top of 64 bits: a rise that passes 2^63 still counts, a fall from above it to below shows at once,
// and additions stop at the largest count instead of wrapping round to a small one.
TEST_F(TicketRoundTest, CountsNearTheLargestSaturateAndTheCountersStepWithoutOverflow) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    constexpr uint64_t kHalf = uint64_t{1} << 63;
    Start(1000);
    Label& coins = *game->ui.coinsText;
    PlayerData& p = PlayerManager::Data();
    p.currentMoney = kHalf - 1000;
    game->SetIntroCoinsXPVal();
    PlayerManager::AddCoins(6000, PlayerManager::Earned, false);
    game->RefreshCoinsDiamondsValueUI();
    backend->Advance(0.5);
    EXPECT_NE(coins.Text(), TextUtils::SeparateTousands(kHalf - 1000));
    EXPECT_NE(coins.Text(), TextUtils::SeparateTousands(kHalf + 5000)) << "a rise past 2^63 was not counted";
    backend->Advance(0.7);
    EXPECT_EQ(coins.Text(), TextUtils::SeparateTousands(kHalf + 5000));

    p.currentMoney = kHalf - 1;
    game->RefreshCoinsDiamondsValueUI();
    EXPECT_EQ(coins.Text(), TextUtils::SeparateTousands(kHalf - 1)) << "a fall shows at once";

    p.currentMoney = kMax - 3001;
    for (int round = 0; round < 4; ++round) PlayerManager::AddCoins(2000, PlayerManager::Earned, false);
    EXPECT_EQ(p.currentMoney.Get(), kMax) << "coins wrapped round";
    p.currentDiamonds = kMax - 1;
    PlayerManager::AddDiamonds(int32_t{5}, PlayerManager::Earned, false);
    EXPECT_EQ(p.currentDiamonds.Get(), kMax) << "diamonds wrapped round";
    game->RefreshCoinsDiamondsValueUI();
    backend->Advance(1.2);
    EXPECT_EQ(coins.Text(), "18,446,744,073,709,551,615");
}

TEST_F(TicketRoundTest, OnTheMainMenuTheBackKeyAsksFirstAndQuitsOnASecondPressWithinTheWindow) {
    Start(1000);
    game->SetGameState(GameState::MENU_MAIN, true, false);
    backend->Advance(1.0);
    game->ReturnOneStateBack();
    EXPECT_FALSE(Engine::Get().QuitRequested());
    // The late second press does not quit but opens a new window, so the third press, 1.0 s after
    // it, does. The window therefore ends somewhere between 1.0 s and 1.6 s.
    backend->Advance(1.6);
    game->ReturnOneStateBack();
    EXPECT_FALSE(Engine::Get().QuitRequested()) << "1.6 s later it asks again";
    backend->Advance(1.0);
    game->ReturnOneStateBack();
    EXPECT_TRUE(Engine::Get().QuitRequested());
}

}  // namespace
}  // namespace quibb

// The piggy bank: the restart level, the additions and their caps, the full look, the break and its one commit,
// damaged stored contents, and a process killed in the middle of a payout.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/PiggyBankPopupUI.h"
#include "meta/VipCardsPopup.h"
#include "meta/VipController.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UISystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/TicketData.h"

namespace quibb {
namespace {

using Piggy = PiggyBankFloatButton;

TEST(PiggyRules, TheRestartLevelIsATenthOfTheCapTruncated) {
    struct Case {
        uint64_t cap, level;
    };
    for (const Case& c : {Case{100000, 10000}, Case{50, 5}, Case{35, 3}, Case{99999, 9999}, Case{9, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.cap);
        EXPECT_EQ(Piggy::RestartLevel(c.cap), c.level);
    }
}

struct PiggyTest : ::testing::Test, test::RoundRig {
    Piggy* piggy = nullptr;
    PiggyBankPopupUI* page = nullptr;
    void Begin() {
        quietVipCards = false;
        Start(100'000);
        piggy = game->piggyBank;
        page = game->piggyBankPopupUI;
    }
    PlayerData& D() { return PlayerManager::Data(); }
    // The store and the record hold the same coins, diamonds, piggy and breaks.
    void ExpectStoreAgrees() {
        EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), D().currentMoney.Get());
        EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), D().currentDiamonds.Get());
        EXPECT_EQ(Prefs::Obscured().GetULong("piggyBankMoney"), D().piggyBankMoney);
        EXPECT_EQ(Prefs::Obscured().GetULong("piggyBankDiamonds"), D().piggyBankDiamonds);
        EXPECT_EQ(Prefs::Plain().GetInt("freePiggyBreaks"), D().freePiggyBreaks);
    }
};

TEST_F(PiggyTest, ANewPlayerStartsAtTheRestartLevelNotEmpty) {
    Begin();
    EXPECT_EQ(D().piggyBankMoney, 10000u);
    EXPECT_EQ(D().piggyBankDiamonds, 5u);
    EXPECT_FALSE(Piggy::IsFull());
    EXPECT_FALSE(piggy->IsRotating());
}

TEST_F(PiggyTest, AdditionsStopAtTheCapAndEitherSideAtItsCapMakesThePiggyFull) {
    Begin();
    struct Case {
        uint64_t coins, diamonds, addCoins, addDiamonds, resultCoins, resultDiamonds;
        bool full;
    };
    for (const Case& c : {Case{50000, 5, 1000, 0, 51000, 5, false}, Case{98000, 5, 3000, 0, 100000, 5, true},
                          Case{99999, 5, 1, 0, 100000, 5, true}, Case{10000, 49, 0, 3, 10000, 50, true},
                          Case{10000, 5, UINT64_MAX, UINT64_MAX, 100000, 50, true}}) {
        SCOPED_TRACE(c.addCoins);
        D().piggyBankMoney = c.coins;
        D().piggyBankDiamonds = c.diamonds;
        piggy->ResetAfterBreak();
        piggy->AddLostCoins(c.addCoins);
        piggy->AddLostDiamonds(c.addDiamonds);
        EXPECT_EQ(D().piggyBankMoney, c.resultCoins);
        EXPECT_EQ(D().piggyBankDiamonds, c.resultDiamonds);
        EXPECT_EQ(Piggy::IsFull(), c.full);
        EXPECT_EQ(piggy->IsRotating(), c.full);
        EXPECT_EQ(piggy->GoldMaskFull(), c.full);
        EXPECT_EQ(page->full->ActiveSelf(), c.full);
    }
    // Full on the coin side, it stays full when diamonds below their cap come in.
    D().piggyBankDiamonds = 5;
    piggy->AddLostCoins(100000);
    piggy->AddLostDiamonds(1);
    EXPECT_TRUE(Piggy::IsFull());
    EXPECT_TRUE(piggy->IsRotating());
}

// A cap lowered below the contents leaves them until the next addition to that side; a raised cap that leaves the
// piggy not full stops the full spin.
TEST_F(PiggyTest, ChangedCapsTakeEffectAtTheNextAdditionAndTheSpinFollowsTheContents) {
    Begin();
    D().piggyBankMoney = 60000;
    Piggy::PIGGY_COINS_LIMIT = 50000;
    piggy->Init();
    EXPECT_EQ(D().piggyBankMoney, 60000u);
    EXPECT_TRUE(Piggy::IsFull());
    EXPECT_TRUE(piggy->IsRotating());
    piggy->AddLostCoins(10);
    EXPECT_EQ(D().piggyBankMoney, 50000u);
    Piggy::PIGGY_COINS_LIMIT = 200000;
    piggy->Init();
    EXPECT_FALSE(Piggy::IsFull());
    EXPECT_FALSE(piggy->IsRotating()) << "the full spin stops with the piggy not full";
    EXPECT_FALSE(piggy->GoldMaskFull());
    Piggy::PIGGY_DIAMONDS_LIMIT = 35;
    D().piggyBankDiamonds = 0;
    piggy->Init();
    EXPECT_EQ(D().piggyBankDiamonds, 3u);
}

TEST_F(PiggyTest, ABreakPaysTheWholeContentsOnceRefillsAndSavesItAllTogether) {
    Begin();
    D().piggyBankMoney = 100000;
    D().piggyBankDiamonds = 12;
    D().freePiggyBreaks = 0;
    PlayerManager::Save();
    game->ShowPiggyBankPopup();
    backend->Advance(1.0);
    ASSERT_TRUE(page->IsVisible());
    const uint64_t coins = D().currentMoney.Get(), diamonds = D().currentDiamonds.Get();
    page->breakBtn->Click();
    EXPECT_EQ(D().currentMoney.Get(), coins) << "no free break: nothing happens";
    EXPECT_EQ(D().piggyBankMoney, 100000u);

    D().freePiggyBreaks = 2;
    page->OnBreakClick();
    EXPECT_EQ(D().currentMoney.Get(), coins + 100000u);
    EXPECT_EQ(D().currentDiamonds.Get(), diamonds + 12u);
    EXPECT_EQ(D().piggyBankMoney, 10000u);
    EXPECT_EQ(D().piggyBankDiamonds, 5u);
    EXPECT_EQ(D().freePiggyBreaks, 1);
    EXPECT_FALSE(piggy->IsRotating());
    EXPECT_FALSE(page->full->ActiveSelf());
    EXPECT_EQ(page->breakBtnPriceTxt->Text(), "Free x1");
    EXPECT_EQ(page->coinsVal->Text(), "10K");
    ExpectStoreAgrees();
    backend->Advance(1.0);
    game->ReturnOneStateBack();
    backend->Advance(1.0);
    EXPECT_FALSE(page->IsVisible());
}

TEST_F(PiggyTest, ADamagedStoredContentFallsBackToTheRestartLevelWithALogLine) {
    Prefs::Plain().SetString("piggyBankMoney", "not a value");
    LogCapture log;
    Begin();
    EXPECT_EQ(D().piggyBankMoney, 10000u);
    EXPECT_TRUE(log.Contains("\"piggyBankMoney\" failed its authenticity check"));
}

// The float button's places: each slide remembers the state it left and RestorePrevious goes back to it; a coin
// drops in when the button slides out for it, and none while the button is already out (its coin then stays
// transparent until a later Show puts it back).
TEST_F(PiggyTest, TheFloatButtonSlidesBetweenItsPlacesAndDropsTheCoinOnlyWhenItSlidesOut) {
    Begin();
    game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    backend->Advance(1.0);
    piggy->Hide_Partial(0, true);
    backend->Advance(0.5);
    ASSERT_EQ(piggy->visibleState, 1);
    piggy->Show(nullptr, false, false);
    EXPECT_TRUE(piggy->IsVisibleClick());
    backend->Advance(0.5);
    EXPECT_EQ(piggy->visibleState, 0);
    EXPECT_FLOAT_EQ(piggy->mainRT->AnchoredPosition().x, Piggy::kShownX);
    piggy->Hide_Full(0, false);
    EXPECT_FALSE(piggy->IsVisibleClick());
    backend->Advance(0.5);
    EXPECT_FLOAT_EQ(piggy->mainRT->AnchoredPosition().x, Piggy::kHiddenX);
    piggy->RestorePrevious(0);
    backend->Advance(0.5);
    EXPECT_EQ(piggy->visibleState, 0);

    // Already out: nothing slides and the coin is left transparent.
    piggy->ShowCoinAnim();
    backend->Advance(1.0);
    EXPECT_FLOAT_EQ(piggy->smallCoin->Color().a, 0);
    // From peeking: out, the coin falls in, and back.
    piggy->Hide_Partial(0, true);
    backend->Advance(0.5);
    piggy->ShowCoinAnim();
    backend->Advance(0.2);
    EXPECT_EQ(piggy->visibleState, 0);
    backend->Advance(1.5);
    EXPECT_FLOAT_EQ(piggy->smallCoin->Color().a, 1);
    EXPECT_FLOAT_EQ(piggy->smallCoin->LocalPosition().y, Piggy::kCoinRestY);
    EXPECT_EQ(piggy->visibleState, 1) << "back where it was";
    EXPECT_FLOAT_EQ(piggy->mainRT->AnchoredPosition().x, Piggy::kPeekX);
}

// What a round of the game sends to the piggy: a losing paid ticket its price, once.
TEST_F(PiggyTest, ALosingPaidTicketPutsItsPriceIntoThePiggy) {
    Begin();
    TicketData& d = *Selected().ticketData;
    d.winCounts_Override.clear();
    d.totalCount_Override = -1;
    game->totalCountOverride = 100'000'000;
    game->winCountsOverride = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const uint64_t before = D().piggyBankMoney;
    game->ui.buyTicketBtn->Click();
    backend->Advance(1.0);
    ASSERT_EQ(game->winValue, 0u);
    game->ui.checkWinBtn->Click();
    backend->Advance(2.0);
    EXPECT_EQ(D().piggyBankMoney, before + Selected().Price());
}

// A process killed at any moment of a payout (after the coins, after the diamonds, just before the commit, or
// after it) neither pays twice nor loses the payout: the store holds the piggy unbroken or the payout made, and a
// restart then pays what is still due exactly once.
struct KillDuringPayout : ::testing::Test {
    test::QuietLog quiet;
    test::TempFolder dir{"quibb-kill"};

    // What a run of the game sets up over the folder (as the test data folder does for one of its own).
    void OpenGame() {
        Settings::Shared().Set("connectivity.host", "127.0.0.1");
        Localization::Shared().Shutdown();
        Localization::Options options;
        options.dataDir = dir.Path().string();
        options.getEnv = [](const char*) -> const char* { return nullptr; };
        Localization::Shared().Init(options);
        Localization::Shared().SetCurrentLanguage("English");
        Prefs::Open(dir.Path());
    }
    void CloseGame() {
        Prefs::Close();
        Localization::Shared().Shutdown();
    }
    std::unique_ptr<HeadlessBackend> StartScene() {
        auto backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        backend->StepFrames(10);
        return backend;
    }
    struct Stored {
        uint64_t coins, diamonds, piggyCoins, piggyDiamonds;
        int32_t breaks, scratched;
        bool operator==(const Stored&) const = default;
    };
    Stored Read() {
        OpenGame();
        Stored s{Prefs::Obscured().GetULong("penezi_ulong"),
                 Prefs::Obscured().GetULong("diamanty"),
                 Prefs::Obscured().GetULong("piggyBankMoney"),
                 Prefs::Obscured().GetULong("piggyBankDiamonds"),
                 Prefs::Plain().GetInt("freePiggyBreaks"),
                 Prefs::Plain().GetString("vipCardsScratchStatus", "0%0%0%0%0%0%0%0") == "0%0%0%0%0%0%0%0" ? 0 : 1};
        CloseGame();
        return s;
    }
    // Runs `act` in a child process over the folder; the child dies at the kill point.
    void InChild(const std::function<void(GameController&, HeadlessBackend&)>& act) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OpenGame();
            auto backend = StartScene();
            act(*GameController::game, *backend);
            ::_exit(3);  // the kill point was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the child died at its kill point";
    }
};

TEST_F(KillDuringPayout, ABreakKilledAnywhereIsPaidExactlyOnceAfterARestart) {
    enum class Kill { AfterCoins, AfterDiamonds, AfterCommit };
    for (Kill kill : {Kill::AfterCoins, Kill::AfterDiamonds, Kill::AfterCommit}) {
        SCOPED_TRACE(static_cast<int>(kill));
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        OpenGame();
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Plain().SetInt("freePiggyBreaks", 1);
        Prefs::Obscured().SetULong("penezi_ulong", 1000);
        Prefs::Obscured().SetULong("piggyBankMoney", 100000);
        Prefs::Obscured().SetULong("piggyBankDiamonds", 20);
        Prefs::Obscured().SetULong("diamanty", 50);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        CloseGame();
        const Stored unbroken{1000, 50, 100000, 20, 1, 0};
        const Stored broken{101000, 70, 10000, 5, 0, 0};
        ASSERT_EQ(Read(), unbroken);

        InChild([kill](GameController& game, HeadlessBackend&) {
            if (kill == Kill::AfterCoins) PlayerManager::onCoinsAdded.AddListener([](int32_t, int) { ::_exit(0); });
            if (kill == Kill::AfterDiamonds)
                PlayerManager::onDiamondsAdded.AddListener([](int32_t, int) { ::_exit(0); });
            game.piggyBankPopupUI->OnBreakClick();
            if (kill == Kill::AfterCommit) ::_exit(0);
        });
        const Stored afterKill = Read();
        EXPECT_EQ(afterKill, kill == Kill::AfterCommit ? broken : unbroken);

        // The restarted game reads what the store holds and breaks the piggy if a break is left: paid once.
        InChild([](GameController& game, HeadlessBackend&) {
            game.piggyBankPopupUI->OnBreakClick();
            ::_exit(0);
        });
        EXPECT_EQ(Read(), broken);
    }
}

TEST_F(KillDuringPayout, AVipScratchKilledBeforeItsCommitLeavesTheCardToScratchAgainAndPaysOnce) {
    for (bool killBeforeCommit : {true, false}) {
        SCOPED_TRACE(killBeforeCommit);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        OpenGame();
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Obscured().SetULong("penezi_ulong", 1000);
        Prefs::Plain().SetString("vipCardsCurrentState",
                                 "80|300|550|1000|2600|6000|10000|24000%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0"
                                 "%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0%0|0|0|0|0|0|0|0");
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        CloseGame();
        auto scratch = [](GameController& game, HeadlessBackend& backend, bool killAtCoins) {
            if (killAtCoins) PlayerManager::onCoinsAdded.AddListener([](int32_t, int) { ::_exit(0); });
            VipCardsPopup& screen = *game.vip->vipPopup;
            screen.Show(0);
            backend.Advance(1.0);
            ScratchTextureMask& stm = *screen.stm;
            for (int row = 0; row < 64; ++row)
                for (int col = 0; col <= 16; ++col)
                    stm.PaintTexture(static_cast<float>(col) / 16.0f, static_cast<float>(row) / 63.0f, false);
            Image& cover = *screen.cards[0]->cardImg_FG;
            const Vec2 c = Engine::Get().UI().ScreenRectOf(cover).Center();
            if (Engine::Get().GetTime().frameCount % 2 != 0) backend.StepFrames(1);
            screen.OnLeftMouse(GameController::cam->ScreenPointToRay({c.x, c.y, 0}));
        };
        InChild([&](GameController& game, HeadlessBackend& backend) {
            scratch(game, backend, killBeforeCommit);
            ::_exit(0);
        });
        const Stored s = Read();
        EXPECT_EQ(s.coins, killBeforeCommit ? 1000u : 251000u);
        EXPECT_EQ(s.scratched, killBeforeCommit ? 0 : 1);
        // The restart scratches the card if it is still due.
        InChild([&](GameController& game, HeadlessBackend& backend) {
            if (PlayerManager::vipCardsScratchStatus_Cache[0] == 0) scratch(game, backend, false);
            ::_exit(0);
        });
        const Stored end = Read();
        EXPECT_EQ(end.coins, 251000u);
        EXPECT_EQ(end.scratched, 1);
    }
}

}  // namespace
}  // namespace quibb

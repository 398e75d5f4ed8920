// A Pyramid climb from the start menu to its paid result, on the game's own clock, over a fresh player record.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "core/TutorialGuide.h"
#include "minigames/pyramid/PyramidController.h"
#include "minigames/pyramid/PyramidGame.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"
#include "tickets/ScratchTextureMask.h"

namespace quibb {
namespace {

using Phase = PyramidGame::Phase;

// Records what the climb asks of the rest of the game; its card is a plain layout the test may set.
struct RecordingPyramidHost : PyramidHost {
    // Each notice is kept in call order, with "^" added when upper case was asked for, so one
    // comparison checks the term, the flag and the number of notices.
    std::vector<std::string> notices;
    int xp = 0, refreshes = 0, popups = 0, regenerated = 0, clearedRows = 0, coveredRows = 0, achievements = 0;
    int vipPoints = 0;
    uint64_t piggyCoins = 0, piggyDiamonds = 0;
    bool vipWait = false, blocked = false;
    std::vector<GameState> states;
    std::vector<Sound> sounds;
    std::vector<std::string> interstitials;
    bool adReady = true;
    std::function<void()> pendingReward;
    PyramidLayout layout;
    // When set, every card is dealt as this.
    std::function<void(PyramidLayout&)> deal;

    void AddXP(int32_t x) override { xp += x; }
    void RefreshCounters() override { ++refreshes; }
    void Notice(const char* term, bool upper) override { notices.push_back(std::string(term) + (upper ? "^" : "")); }
    void AddVipPoints(uint64_t p) override {
        vipPoints += static_cast<int>(p);
        vipWait = true;
    }
    void ClearVipWait() override { vipWait = false; }
    void TutorialStage(int) override {}
    void SetState(GameState s) override { states.push_back(s); }
    void SetBlock(bool b) override { blocked = b; }
    void PlaySound(Sound s) override { sounds.push_back(s); }
    void PlayRowSound(int) override {}
    // An ad is never played here: its reward waits in pendingReward until the test calls it, so a
    // reward can come in time, late or not at all. With adReady false the request is refused and
    // nothing is stored.
    bool ShowRewardedAd(const char*, std::function<void()> onReward) override {
        if (!adReady) return false;
        pendingReward = std::move(onReward);
        return true;
    }
    void RequestInterstitial(const char* p) override { interstitials.push_back(p); }
    // Lost stakes are summed rather than overwritten, so a game over handled twice would show as
    // 4,000 for a 2,000 bet.
    void AddLostToPiggyBank(uint64_t c, uint64_t d) override {
        piggyCoins += c;
        piggyDiamonds += d;
    }
    void ReportAchievement(int) override { ++achievements; }
    int32_t PyramidTutorial() override { return 0; }
    PyramidLayout& Layout() override { return layout; }
    // The layout is generated first and deal then overwrites parts of it. Whatever deal leaves
    // alone, such as the searched symbol, still comes from the picked position.
    void LayOutCard(int position, int chests, int) override {
        layout.Generate(position, 9, chests, false);
        if (deal) deal(layout);
    }
    // deal runs over the regenerated card too, so a test that changes it before the reward arrives
    // decides whether the repeated row wins.
    void RegenerateFromRow(int row, int chests) override {
        ++regenerated;
        layout.RegenerateFromRow(row, chests);
        if (deal) deal(layout);
    }
    void FadeInRow(int) override {}
    void ResetCellFade(int) override {}
    void ChestPopup(int, const CaseReward&, const std::string&) override { ++popups; }
    void FreshMask() override {}
    void ClearMaskLevel(int) override { ++clearedRows; }
    void CoverMaskLevel(int) override { ++coveredRows; }
    void CloseInfo() override {}
    void OpenDoors() override {}
    void DoorPicked(int) override {}
    void HighlighterTo(int) override {}
    void HideHighlighter(bool) override {}
};

// A card whose first `rows` rows hold one symbol each at multiplier `m` and the rest none, with one chest in row 0
// (worth coins).
std::function<void(PyramidLayout&)> Rows(int rows, float m = 1.25f) {
    // rows and m are captured by value because the function is stored in the host and called long
    // after Rows has returned.
    return [rows, m](PyramidLayout& l) {
        // This is the index of the last winning row, not a count: Rows(3) gives 2, and Rows(0)
        // gives -1, so that even row 0 fails.
        l.pyramid_MaxWinLevel = rows - 1;
        for (int r = 0; r < 7; ++r) {
            l.winSymbolsPerRow[static_cast<size_t>(r)] = r < rows ? 1 : 0;
            l.winMultiplyPerLevel[static_cast<size_t>(r)] = r < rows ? m : 0;
            l.pyramidChestsRef[static_cast<size_t>(r)].clear();
        }
        l.pyramidChestsRef[0] = {6};
    };
}

// Runs a real game against the recording host and the real player record. The host is declared
// before the game that is built on it, so it also outlives the game when the fixture is destroyed.
struct PyramidGameTest : ::testing::Test {
    Engine engine;
    test::GameDataFolder data;
    test::QuietLog quiet;
    RecordingPyramidHost host;
    PyramidGame game{host};

    void SetUp() override {
        Random::Seed(11);
        TutorialGuide::TUTORIAL_IN_PROGRESS = false;
        PlayerManager::ResetForNewRun();
        PlayerManager::Load();
        ScratchTextureMask::pyramidLevel = 0;
        // At chance 0 a failed climb goes to its result without the last chance dialog. Tests
        // about the dialog raise it to 1, which takes the random draw out of both kinds.
        PyramidController::LAST_CHANCE_PROBABILITY = 0;
        game.Init();
        SetMoney(100000, 1000);
    }
    // These values are static and outlive the fixture, so they are put back here, or a test run
    // later would start with this one's chance, mask level or record.
    void TearDown() override {
        Random::ClearScript();
        PyramidController::LAST_CHANCE_PROBABILITY = 0.4f;
        ScratchTextureMask::pyramidLevel = 0;
        PlayerManager::ResetForNewRun();
    }
    static PlayerData& Record() { return PlayerManager::Data(); }
    // The amounts are saved at once, so the record and the stored values agree before the game
    // touches either. Without the save, a later comparison could fail on the test's own change.
    void SetMoney(uint64_t coins, uint64_t diamonds, int32_t level = 1) {
        Record().currentMoney = coins;
        Record().currentDiamonds = diamonds;
        Record().currentLevel = level;
        PlayerManager::Save();
    }
    static uint64_t StoredCoins() { return Prefs::Obscured().GetULong("penezi_ulong"); }
    static uint64_t StoredDiamonds() { return Prefs::Obscured().GetULong("diamanty"); }
    // Compares what was written to the preferences with the record in memory, so a charge or
    // payment made only in memory is caught.
    void ExpectRecordStored() {
        EXPECT_EQ(StoredCoins(), Record().currentMoney.Get());
        EXPECT_EQ(StoredDiamonds(), Record().currentDiamonds.Get());
    }
    // Time passes in frames of 0.05 s, as many as fit the seconds after rounding to the nearest:
    // Advance(3) makes 60 updates. The 0.5 keeps a product such as 1.9999999 from losing a frame
    // in the cast. The 0.1 s that callers add to a duration is two frames of slack.
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 20 + 0.5f); i < n; ++i) game.Update(0.05f);
    }
    // Plays and picks the middle door; the card is dealt by `deal`.
    void StartClimb(std::function<void(PyramidLayout&)> deal) {
        // The dealer is set before play is pressed, so it is in place whenever the card is laid
        // out. It stays set afterwards, and a later retry in the same test is dealt by it too. A
        // failed ASSERT in this helper leaves the helper only; the calling test runs on.
        host.deal = std::move(deal);
        ASSERT_TRUE(game.PressPlay());
        Advance(PyramidGame::kPanelSlide + 0.1f);
        ASSERT_EQ(game.phase(), Phase::Doors);
        game.PickDoor(1, 5);
        Advance(PyramidGame::kPickDelay + 0.1f);
        ASSERT_EQ(game.phase(), Phase::Scratching);
    }
    // Scratches the current row past its threshold and waits for its result.
    void PassRow() {
        // The threshold itself does not reveal a row, hence the small excess: row 0 at 0.105 is
        // scratched to 0.106. Level() is the table index, so a row must be left to scratch when
        // this is called.
        game.OnScratched(PyramidTables::revealThreshold[static_cast<size_t>(game.Level())] + 0.001f);
        Advance(PyramidGame::kRevealTime + 0.1f);
    }
};

// The last argument counts the rows already won. At 0 the bet comes back unchanged, and at 2 the
// first two multipliers apply, 2000 to 2500 to 3750, while the third, 2.5, is left out.
TEST(PyramidTables, WinsTruncateInSinglePrecisionAfterEveryRowAndStopAtTheTop) {
    PyramidLayout l;
    l.winMultiplyPerLevel = {1.25f, 1.5f, 2.5f, 0, 0, 0, 0};
    EXPECT_EQ(PyramidTables::GetWin(2000, l, 0), 2000u);
    EXPECT_EQ(PyramidTables::GetWin(2000, l, 2), 3750u);
    // 2001 x 1.25 = 2501.25 -> 2501; x 1.5 = 3751.5 -> 3751 (once at the end it would be 3751.875 -> 3751 too, but
    // 2003: 2503.75 -> 2503, x 1.5 = 3754.5 -> 3754, where the product of the multipliers gives 3755).
    EXPECT_EQ(PyramidTables::GetWin(2003, l, 2), 3754u);
    // Past 2^24 the running value loses its low digits in single precision.
    l.winMultiplyPerLevel = {1, 1, 1, 1, 1, 1, 1};
    // With every multiplier at 1 the conversion alone changes the value: 2^24 + 1 has no single
    // precision form and rounds to 2^24.
    EXPECT_EQ(PyramidTables::GetWin(16777217, l, 1), 16777216u);
    l.winMultiplyPerLevel = {500, 100, 100, 100, 100, 25, 15};
    // The product reaches 2.5e17 after five rows and 6.25e18 after six, which still fit. The
    // seventh makes it about 9.4e19, above the 64-bit limit of about 1.8e19, where a plain cast
    // would be undefined.
    EXPECT_EQ(PyramidTables::GetWin(5000000, l, 7), UINT64_MAX) << "saturates instead of overflowing";
}

// The comparison is strict and uses the current row's own threshold: a fraction of 0.2 would
// reveal row 0 but is not enough for row 1. The answer is the row to reveal, or -1 for none.
TEST(PyramidTables, EachRowRevealsOnlyPastItsThreshold) {
    EXPECT_EQ(PyramidTables::RowToReveal(0, 0.105f), -1);
    EXPECT_EQ(PyramidTables::RowToReveal(0, 0.1051f), 0);
    EXPECT_EQ(PyramidTables::RowToReveal(1, 0.2f), -1);
    EXPECT_EQ(PyramidTables::RowToReveal(6, 0.872f), -1);
    EXPECT_EQ(PyramidTables::RowToReveal(6, 0.8721f), 6);
    EXPECT_EQ(PyramidTables::RowToReveal(7, 1.0f), -1) << "nothing above the top row";
}

// The draw r is compared with p in hundredths, so 0.4 accepts 39 and refuses 40. A chance of 1
// accepts even 99 and a chance of 0 refuses even 0. Level 1 is refused at full chance, and so is a
// climb with canShow false.
TEST(PyramidTables, TheLastChanceNeedsAPassedRowItsChanceAndOneOfferPerClimb) {
    struct Case {
        bool canShow;
        int level;
        float p;
        int r;
        bool offered;
    };
    for (const Case& c : {Case{true, 1, 1.0f, 0, false}, Case{true, 2, 0.4f, 39, true}, Case{true, 2, 0.4f, 40, false},
                          Case{true, 7, 1.0f, 99, true}, Case{true, 3, 0.0f, 0, false}, Case{false, 3, 1.0f, 0, false}})
        EXPECT_EQ(PyramidTables::OffersLastChance(c.canShow, c.level, c.p, c.r), c.offered)
            << c.level << " " << c.p << " " << c.r;
}

// A name that matches no door also answers 0, so the result cannot tell whether the collider was a
// door at all.
TEST(PyramidDoors, ColliderNamesTellTheDoors) {
    EXPECT_EQ(PyramidController::DoorOfCollider("Door"), 0);
    EXPECT_EQ(PyramidController::DoorOfCollider("Door (1)"), 1);
    EXPECT_EQ(PyramidController::DoorOfCollider("Door (2)"), 2);
    EXPECT_EQ(PyramidController::DoorOfCollider("Anything"), 0);
}

// Too few diamonds give the same notice as too few coins, and a refused play leaves both balances
// untouched. In the last case the exact price is held, so both fall to 0.
TEST_F(PyramidGameTest, MoneyIsCheckedBeforeTheLevelAndAChargeReachesTheRecord) {
    struct Case {
        uint64_t coins, diamonds;
        int32_t level;
        const char* notice;
    };
    // Bet index 1 (5,000) unlocks at level 5; chest option 2 costs 50 diamonds and places 4 chests.
    for (const Case& c : {Case{4999, 100, 9, "NO_MONEY_LEFT"}, Case{5000, 49, 9, "NO_MONEY_LEFT"},
                          Case{5000, 50, 4, "BetLockedLevel^"}, Case{5000, 50, 5, nullptr}}) {
        SCOPED_TRACE(c.coins);
        // Starting over puts the bet and chest choices back, so that the single BetPlus below
        // reaches index 1 in each case instead of climbing further.
        game.Init();
        host.notices.clear();
        SetMoney(c.coins, c.diamonds, c.level);
        game.BetPlus();
        game.SelectChestOption(2);
        EXPECT_EQ(game.pyramidMultiplyCaseCount, 4);
        EXPECT_EQ(game.PressPlay(), c.notice == nullptr);
        EXPECT_EQ(host.notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(Record().currentMoney.Get(), c.notice ? c.coins : 0u);
        EXPECT_EQ(Record().currentDiamonds.Get(), c.notice ? c.diamonds : 0u);
        ExpectRecordStored();
        // This press comes after the notices were compared, because a refused one may add another.
        EXPECT_FALSE(game.PressPlay()) << "a second tap does not charge again";
    }
}

TEST_F(PyramidGameTest, APickedDoorSearchesTheSymbolBesideTheCarouselPosition) {
    for (int door = 0; door < 3; ++door) {
        game.Init();
        ASSERT_TRUE(game.PressPlay());
        Advance(0.5f);
        game.PickDoor(door, 1);
        // With the carousel at 1, doors 0, 1 and 2 pick positions 0, 1 and 2: the middle door
        // takes the carousel's own position and its neighbours the ones beside it.
        EXPECT_EQ(game.pickedPosition, door);
        Advance(PyramidGame::kPickDelay + 0.1f);
        EXPECT_EQ(host.layout.randomSpriteToSearch, PyramidRules::SearchedSymbolFor(door)) << door;
        game.StopPlay();
    }
}

TEST_F(PyramidGameTest, ACollectPaysTheWinAndItsExperienceOnceAndTheRecordAgrees) {
    StartClimb(Rows(3, 1.25f));
    const uint64_t afterCharge = Record().currentMoney.Get();
    EXPECT_EQ(afterCharge, 98000u);
    ExpectRecordStored();
    PassRow();
    EXPECT_EQ(game.Level(), 1);
    EXPECT_TRUE(game.CollectShown());
    EXPECT_EQ(game.moneyToAdd, 2500u);
    EXPECT_EQ(game.openedChestsCount, 1);
    ExpectRecordStored();  // the chest's reward was saved as it opened
    PassRow();
    EXPECT_EQ(game.moneyToAdd, 3125u);
    // The balance is read again here because the chest in row 0 may have changed it since the
    // charge, and only the collect is to be measured.
    const uint64_t before = Record().currentMoney.Get();
    const int xpBefore = host.xp;  // the chest may have given experience
    game.PressCollect();
    EXPECT_EQ(Record().currentMoney.Get(), before + 3125);
    EXPECT_EQ(host.xp - xpBefore, 200);
    ExpectRecordStored();
    // The way out of the count-up, back or leaving, credits nothing more.
    game.PressStartMenu();
    game.StopPlay();
    // Three seconds give any count-up still running time to finish, so a second payment at its end
    // would be seen below.
    Advance(3);
    EXPECT_EQ(Record().currentMoney.Get(), before + 3125);
    EXPECT_EQ(host.xp - xpBefore, 200);
    // The profit is the win less the bet, 1,125, and leaves out what the chest gave.
    EXPECT_EQ(game.lastProfit, 3125 - 2000);
}

TEST_F(PyramidGameTest, ScratchingOnWithdrawsTheOfferButAtTheTopRowTheCollectStays) {
    StartClimb(Rows(7, 1.0f));
    PassRow();
    EXPECT_TRUE(game.CollectShown());
    // Even a fraction of 0 counts as scratching on. It withdraws the offer without revealing
    // anything, and the climb continues from the same row.
    game.OnScratched(0.0f);
    EXPECT_FALSE(game.CollectShown()) << "scratching on withdraws the offer";
    for (int r = 1; r < 7; ++r) PassRow();
    EXPECT_EQ(game.Level(), 7);
    EXPECT_TRUE(game.CollectShown());
    game.OnScratched(1.0f);
    EXPECT_TRUE(game.CollectShown()) << "after the last row the collect stays";
    EXPECT_FALSE(game.CanScratch());
    game.PressCollect();
    EXPECT_EQ(game.phase(), Phase::Result);
}

TEST_F(PyramidGameTest, AFailedRowHeldThroughItsRevealIsNotRevealedAgain) {
    StartClimb(Rows(0));
    const uint64_t coins = Record().currentMoney.Get();
    // The reveal acts inside this call: the row is cleared and its chest opened before any Update,
    // and a failed row still gives its chest.
    game.OnScratched(0.2f);
    EXPECT_EQ(host.clearedRows, 1);
    EXPECT_EQ(host.popups, 1);
    const int xpAfterChest = host.xp;
    // The finger stays down: every drag frame of and after the reveal reports the same fraction.
    for (int i = 0; i < 60; ++i) {
        game.OnScratched(0.2f);
        game.Update(0.05f);
    }
    EXPECT_EQ(host.clearedRows, 1);
    EXPECT_EQ(host.popups, 1) << "its chests are credited once";
    Advance(4);
    EXPECT_EQ(game.phase(), Phase::Result);
    EXPECT_EQ(host.piggyCoins, 2000u) << "one game over";
    // The chest may have added coins, so the balance is only required not to fall below its value
    // after the charge.
    EXPECT_GE(Record().currentMoney.Get(), coins);
    ExpectRecordStored();
    EXPECT_EQ(host.xp - xpAfterChest, 200);
    // AddVipPoints raises this flag, so points given along the way must have been followed by
    // ClearVipWait.
    EXPECT_FALSE(host.vipWait);
}

TEST_F(PyramidGameTest, ALostClimbCreditsItsExperienceOnceWhateverWayTheResultIsLeft) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        game.Init();
        StartClimb(Rows(0));
        game.OnScratched(0.2f);
        host.xp = 0;  // the chest's experience aside
        Advance(PyramidGame::kRevealTime + PyramidGame::kEndDelay + PyramidGame::kPanelSlide + 0.2f);
        ASSERT_EQ(game.phase(), Phase::Result);
        EXPECT_EQ(host.xp, 0) << "not before its count-up";
        if (way == 0) game.PressStartMenu();
        // Leaving at once has to credit the experience itself, since the count-up that would have
        // done so is cut short.
        if (way == 1) game.StopPlay();
        if (way == 2) Advance(5);
        EXPECT_EQ(host.xp, 200);
        game.StopPlay();
        Advance(5);
        EXPECT_EQ(host.xp, 200);
        game.StopPlay();
    }
}

TEST_F(PyramidGameTest, TheLastChanceDealsTheFailedRowAgainOnceAndALateRewardDealsNothing) {
    PyramidController::LAST_CHANCE_PROBABILITY = 1;
    StartClimb(Rows(1));
    PassRow();
    ASSERT_EQ(game.Level(), 1);
    // Row 1 is beyond the last winning row of Rows(1), so passing its threshold fails the climb,
    // with one row won and the offer therefore allowed.
    game.OnScratched(0.3f);
    Advance(PyramidGame::kRevealTime + 0.1f);
    ASSERT_EQ(game.phase(), Phase::Dialog);
    EXPECT_EQ(game.submenu(), PyramidGame::Submenu::GameOverDialog);
    game.PressLastChance();
    ASSERT_TRUE(host.pendingReward);
    // The row passes this time.
    host.deal = Rows(3);
    // The reward arrives with no time passed since the press, so the dialog is still counting down
    // and accepts it.
    host.pendingReward();
    host.pendingReward = nullptr;
    EXPECT_EQ(host.regenerated, 1);
    EXPECT_EQ(host.coveredRows, 1);
    Advance(PyramidGame::kPanelSlide + 0.1f);
    EXPECT_EQ(game.phase(), Phase::Scratching);
    PassRow();
    EXPECT_EQ(game.Level(), 2) << "the dealt row is revealed anew";
    // A second failure ends the climb without an offer.
    host.layout.pyramid_MaxWinLevel = 1;
    game.OnScratched(0.5f);
    Advance(PyramidGame::kRevealTime + 0.1f);
    // The submenu value alone does not mean the dialog is on screen, so the panel must be visible
    // as well for it to count.
    EXPECT_FALSE(game.submenu() == PyramidGame::Submenu::GameOverDialog && game.PanelVisible());
    Advance(3);
    EXPECT_EQ(game.phase(), Phase::Result);
}

TEST_F(PyramidGameTest, ARewardAfterTheCountdownEndedIsIgnored) {
    PyramidController::LAST_CHANCE_PROBABILITY = 1;
    StartClimb(Rows(1));
    PassRow();
    game.OnScratched(0.3f);
    Advance(PyramidGame::kRevealTime + 0.1f);
    ASSERT_EQ(game.phase(), Phase::Dialog);
    game.PressLastChance();
    ASSERT_TRUE(host.pendingReward);
    // The wait outlasts the countdown although the ad was already asked for: asking does not keep
    // the offer open.
    Advance(PyramidGame::kDialogSeconds + 0.5f);
    host.pendingReward();
    EXPECT_EQ(host.regenerated, 0);
    Advance(3);
    EXPECT_EQ(game.phase(), Phase::Result);
    EXPECT_EQ(host.piggyCoins, 2000u);
}

TEST_F(PyramidGameTest, FailingRowZeroNeverOffersTheLastChance) {
    PyramidController::LAST_CHANCE_PROBABILITY = 1;
    StartClimb(Rows(0));
    game.OnScratched(0.2f);
    Advance(PyramidGame::kRevealTime + 0.1f);
    EXPECT_FALSE(game.submenu() == PyramidGame::Submenu::GameOverDialog && game.PanelVisible());
}

TEST_F(PyramidGameTest, RetryChargesAgainOrGoesBackToTheStartMenu) {
    StartClimb(Rows(1));
    PassRow();
    game.PressCollect();
    Advance(3);
    ASSERT_TRUE(game.RetryInteractable());
    const uint64_t coins = Record().currentMoney.Get();
    game.PressRetry();
    EXPECT_EQ(Record().currentMoney.Get(), coins - 2000);
    ExpectRecordStored();
    Advance(PyramidGame::kPanelSlide + 0.1f);
    EXPECT_EQ(game.phase(), Phase::Doors);
    EXPECT_EQ(host.interstitials, std::vector<std::string>{"pyramidRetry"});
    // The second climb uses the same dealer as the first, so row 0 wins again and can be
    // collected.
    game.PickDoor(0, 5);
    Advance(PyramidGame::kPickDelay + 0.1f);
    PassRow();
    game.PressCollect();
    Advance(3);
    // 100 coins cannot pay the 2,000 bet, so the retry is refused, takes nothing and ends at the
    // start menu instead of the doors.
    SetMoney(100, 0);
    host.notices.clear();
    game.PressRetry();
    EXPECT_EQ(host.notices, std::vector<std::string>{"NO_MONEY_LEFT"});
    EXPECT_EQ(game.phase(), Phase::StartMenu);
    EXPECT_EQ(Record().currentMoney.Get(), 100u);
}

}  // namespace
}  // namespace quibb

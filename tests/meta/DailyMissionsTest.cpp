// The daily missions in the whole main scene: the first window, the rows and their looks, claims and their
// payment, the video mission, the main menu's mirror, the floating button, the window's end and damaged storage.
#include "meta/DailyMissionsUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/GameShell.h"
#include "core/IngameNotifications.h"
#include "core/Prefs.h"
#include "core/TimeUtils.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/MainMenuUI.h"
#include "meta/SingleMissionUI.h"
#include "platform/base/Clock.h"
#include "platform/base/FakeClock.h"
#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/ZorvManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

using T = DailyMissionType;

std::string MissionText(T type, int32_t target, int32_t secondary, uint64_t reward, int32_t current, int32_t claimed,
                        bool diamonds = false) {
    DailyMission m;
    m.missionType = type;
    m.missionGetValue = target;
    m.missionGetValueSecondary = secondary;
    m.rewardValue = reward;
    m.rewardIsDiamonds = diamonds ? 1 : 0;
    m.currentValue = current;
    m.claimed = claimed;
    return m.Export();
}

// A returning player on the main menu; `before` writes the store before the scene starts.
struct MissionsTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    GameController* game = nullptr;
    DailyMissionsUI* ui = nullptr;

    void Start(const std::function<void()>& before = {}) {
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        if (before) before();
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        game = GameController::game;
        backend->StepFrames(10);
        ui = game->dailyMissionsUI;
    }
    void TearDown() override { backend.reset(); }
    PlayerData& P() { return PlayerManager::Data(); }
    SingleMissionUI& Row(int i) { return *ui->Rows()[static_cast<size_t>(i)]; }
    SingleMissionUI& MenuRow() { return *game->mainMenu->mainUI.menuSingleMission; }
    uint64_t Coins() { return P().currentMoney.Get(); }
    // Lets one refresh of 0.25 s go by.
    void Refresh() { backend->Advance(0.3); }
};

// A first window: the fixed set is created and stored, "day1wasSet" reaches the store at once, and the rows show
// its four texts; the video slot is claimable from the start, the others in progress.
TEST_F(MissionsTest, TheFirstWindowShowsTheFixedSet) {
    Start();
    EXPECT_EQ(Prefs::Plain().GetInt(DailyMissionsUI::kDay1Key), 1);
    EXPECT_EQ(Prefs::Plain().GetString("dailyMission1"), "0;5;0;0;2000;0;0;0");
    EXPECT_TRUE(ui->IsDailyMissionTimerRunning());
    const char* titles[4][2] = {{"SCRATCH", "5X TRIPLE LUCK"},
                                {"BET", "4,000 IN BINGO"},
                                {"PLACE BETS IN THE PYRAMID", "BET 10X 2,000 IN PYRAMID"},
                                {"WATCH A VIDEO", ""}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).titleText->Text(), titles[i][0]);
        EXPECT_EQ(Row(i).subTitleText->Text(), titles[i][1]);
        EXPECT_EQ(Row(i).ClaimActive(), i == 3);
        EXPECT_EQ(Row(i).inProgressStatus->ActiveSelf(), i != 3);
    }
    EXPECT_EQ(Row(0).rewardText->Text(), "2K <sprite=2>");
    EXPECT_EQ(Row(3).rewardText->Text(), "10 <sprite=1>");
    EXPECT_TRUE(Row(3).iconRewardDiamonds->ActiveSelf());
    EXPECT_FALSE(Row(3).iconRewardCoins->ActiveSelf());
    EXPECT_TRUE(Row(0).iconRewardCoins->ActiveSelf());
    EXPECT_EQ(Row(0).completionRatioText->Text(), "0/5");
    // The mirror's first update fills the row and leaves the layout with the row, as the scene starts it.
    EXPECT_EQ(game->mainMenu->state, 1);
    EXPECT_EQ(MenuRow().titleText->Text(), "SCRATCH");
    EXPECT_TRUE(game->mainMenu->mainUI.tempAnchorRT->ActiveSelf());
}

// A complete mission becomes claimable at the next refresh, with the banner and the floating button's spin; a claim
// pays once (a second tap before the row is rebound pays nothing), stores the claim and shows the claimed look.
TEST_F(MissionsTest, AClaimPaysOnceAndTheRowShowsItClaimed) {
    Start();
    P().dailyMission1 = MissionText(T::SCRATCH_TICKET_COUNT_NO_FREE, 5, 0, 2000, 7, 0);
    LogCapture log;
    Refresh();
    SingleMissionUI& row = Row(0);
    EXPECT_TRUE(row.ClaimActive());
    EXPECT_FALSE(row.completionRatioText->ActiveSelf());
    EXPECT_TRUE(row.imageBorder->ActiveSelf());
    EXPECT_EQ(row.progressBarRT->SizeDelta().x, row.barMaxWidth) << "progress past the target fills the bar";
    EXPECT_EQ(log.Count("Notice: Daily mission completed!"), 2) << "the panel's row and the main menu's";
    EXPECT_TRUE(game->floatMission->IsRotating());
    Refresh();
    EXPECT_EQ(log.Count("Notice: Daily mission completed!"), 2) << "only the first sight tells";

    const uint64_t before = Coins();
    row.claimBtn->Click();
    row.claimBtn->Click();
    EXPECT_EQ(Coins(), before + 2000);
    EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), before + 2000) << "saved";
    EXPECT_EQ(P().dailyMission1, MissionText(T::SCRATCH_TICKET_COUNT_NO_FREE, 5, 0, 2000, 7, 1));
    EXPECT_EQ(P().tasksTutorial, 99);
    Refresh();
    EXPECT_FALSE(row.ClaimActive());
    EXPECT_TRUE(row.checkBox->ActiveSelf());
    EXPECT_TRUE(row.completedStatus->ActiveSelf());
    EXPECT_FALSE(row.titleNumber->ActiveSelf());
    EXPECT_EQ(row.completionRatioText->Text(), "5/5");
    EXPECT_EQ(row.titleText->Color(), SingleMissionUI::titleColClaimed);
    EXPECT_FLOAT_EQ(row.iconBgGreen->Color().a, 1);
    EXPECT_FLOAT_EQ(row.iconBgGray->Color().a, 0);
    ui->Claim(row);
    EXPECT_EQ(Coins(), before + 2000) << "a claimed mission pays nothing more";
}

// The video mission of two videos: each claim shows a rewarded ad; the first video counts, the second pays the 20
// diamonds and claims it.
TEST_F(MissionsTest, TheVideoMissionPaysOnlyOnItsLastVideo) {
    Start();
    P().dailyMission4 = MissionText(T::WATCH_VIDEO, 2, -1, 20, 0, 0, true);
    Refresh();
    AdsManager& ads = ZorvManager::Instance()->Ads();
    const uint64_t diamonds = P().currentDiamonds.Get();
    auto watch = [&] {
        ASSERT_TRUE(backend->AdvanceUntil([&] { return ads.IsRewardedReady(); }, 5));
        Row(3).claimBtn->Click();
        backend->Advance(5.5);
        backend->TapNode("AdDoneBtn");
        backend->Advance(1);
    };
    watch();
    EXPECT_EQ(P().dailyMission4, MissionText(T::WATCH_VIDEO, 2, -1, 20, 1, 0, true));
    EXPECT_EQ(P().currentDiamonds.Get(), diamonds);
    EXPECT_TRUE(Row(3).ClaimActive()) << "the row stays claimable until the last video";
    watch();
    EXPECT_EQ(P().dailyMission4, MissionText(T::WATCH_VIDEO, 2, -1, 20, 2, 1, true));
    EXPECT_EQ(P().currentDiamonds.Get(), diamonds + 20);
    EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), diamonds + 20);
    EXPECT_FALSE(Row(3).ClaimActive());
}

// The main menu's row mirrors the first unclaimed of missions 1 to 3 with its number; with all three claimed the
// menu takes its normal layout, whose mission area goes once the 0.3 s animation has ended.
TEST_F(MissionsTest, TheMainMenuMirrorsTheFirstUnclaimedMission) {
    Start();
    MainMenuUI& menu = *game->mainMenu;
    P().dailyMission1 = MissionText(T::SCRATCH_TICKET_COUNT_NO_FREE, 5, 0, 2000, 5, 1);
    Refresh();
    EXPECT_EQ(menu.state, 1);
    EXPECT_EQ(MenuRow().entryID, 1);
    EXPECT_EQ(MenuRow().titleText->Text(), "BET");
    EXPECT_EQ(MenuRow().numberFlagImg->GetSprite()->name, "mission_flag_2") << "flag number 1";
    P().dailyMission2 = MissionText(T::BINGO_BET_SUM, 4000, -1, 1000, 4000, 1);
    Refresh();
    EXPECT_EQ(MenuRow().entryID, 2);
    P().dailyMission3 = MissionText(T::PYRAMID_PLAY_BET_VALUE_COUNT, 10, 2000, 5000, 10, 1);
    backend->Advance(0.26);
    EXPECT_EQ(menu.state, 0) << "mission 4, the video, never shows there";
    EXPECT_TRUE(menu.mainUI.tempAnchorRT->ActiveSelf()) << "the area shrinks first";
    backend->Advance(0.35);
    EXPECT_FALSE(menu.mainUI.tempAnchorRT->ActiveSelf());
    EXPECT_FLOAT_EQ(menu.mainUI.permanentAnchorRT->AnchoredPosition().y, MainMenuUI::kBlockYNormal);
    // A new window brings unclaimed missions back, and with them the row.
    P().dailyMission2 = MissionText(T::BINGO_BET_SUM, 4000, -1, 1000, 0, 0);
    backend->Advance(0.7);
    EXPECT_EQ(menu.state, 1);
    EXPECT_TRUE(menu.mainUI.tempAnchorRT->ActiveSelf());
    EXPECT_FLOAT_EQ(menu.mainUI.permanentAnchorRT->AnchoredPosition().y, MainMenuUI::kBlockYMission);
}

// The window's end: the rows are replaced within one refresh, by missions drawn for the level.
TEST_F(MissionsTest, TheNextWindowStartsByItselfWhenTheWindowEnds) {
    FakeClock clock(Clock::UtcNowTicks());
    Start();
    backend->Advance(0.3);
    clock.AdvanceMillis(ui->dailyMissionsDuration - 100);
    backend->Advance(0.3);
    EXPECT_EQ(P().dailyMission1, "0;5;0;0;2000;0;0;0") << "100 ms left";
    clock.AdvanceMillis(100);
    const int64_t now = TimeUtils::CurrentTimeMillis();
    backend->Advance(0.27);
    EXPECT_EQ(TimeUtils::ConvertStringToMillis(P().dailyMissionsStart), now);
    EXPECT_NE(P().dailyMission1, "0;5;0;0;2000;0;0;0") << "drawn by level, not the first window's set again";
    EXPECT_EQ(Row(0).missionText, P().dailyMission1);
    EXPECT_EQ(ui->GetDailyMissionsRemainingTime(), ui->dailyMissionsDuration);
}

// A mission bound to a ticket that has no card shows a neutral name; a language change rebinds the rows.
TEST_F(MissionsTest, RowsNameAMissingTicketNeutrallyAndFollowTheLanguage) {
    Start();
    P().dailyMission1 = MissionText(T::SCRATCH_TICKET_COUNT_NO_FREE, 5, 77, 2000, 0, 0);
    Refresh();
    EXPECT_EQ(Row(0).subTitleText->Text(), "5X TICKET");
    Localization::Shared().SetCurrentLanguage("German");
    Refresh();
    EXPECT_EQ(Row(0).titleText->Text(), "RUBBLE");
    EXPECT_EQ(Row(0).subTitleText->Text(), "5X LOS");
    Localization::Shared().SetCurrentLanguage("English");
}

// Damaged storage: a mission text or a window start that does not read starts a fresh window with a warning.
TEST_F(MissionsTest, ADamagedStoredMissionStartsAFreshWindow) {
    Start();
    LogCapture log;
    P().dailyMission2 = "4;not a number";
    Refresh();
    EXPECT_TRUE(log.Contains("a fresh mission window starts"));
    std::array<DailyMission, 4> stored;
    EXPECT_TRUE(DailyMissionsUI::ReadStored(stored));
    EXPECT_TRUE(ui->IsDailyMissionTimerRunning());
    P().dailyMission3 = MissionText(static_cast<T>(42), 1, -1, 1, 0, 0);
    Refresh();
    EXPECT_TRUE(DailyMissionsUI::ReadStored(stored)) << "a type the game does not know counts as damaged";
}

TEST_F(MissionsTest, ADamagedStoredWindowStartIsReplacedAtStartUp) {
    LogCapture log;
    Start([] {
        Prefs::Plain().SetInt(DailyMissionsUI::kDay1Key, 1);
        Prefs::Plain().SetString("dailyMissionsStart", "yesterday");
        Prefs::Plain().SetString("dailyMission1", "garbage");
    });
    EXPECT_TRUE(log.Contains("the stored window start \"yesterday\" does not read"));
    std::array<DailyMission, 4> stored;
    EXPECT_TRUE(DailyMissionsUI::ReadStored(stored));
    EXPECT_TRUE(ui->IsDailyMissionTimerRunning());
    EXPECT_NE(P().dailyMission1, "0;5;0;0;2000;0;0;0") << "past the first window: drawn by level";
}

// The floating button's three places: each move takes 0.4 s and remembers the state it left; a tap while it only
// peeks slides it out and, 1.5 s after that slide, back.
TEST_F(MissionsTest, TheFloatingButtonSlidesBetweenItsThreePlaces) {
    Start();
    DailyMissionFloatButton& b = *game->floatMission;
    Node& rt = *b.mainRT;
    auto x = [&] { return rt.AnchoredPosition().x; };
    EXPECT_EQ(b.visibleState, 1);
    EXPECT_FLOAT_EQ(x(), DailyMissionFloatButton::kPeekX);
    b.Show(nullptr, false, false);
    EXPECT_TRUE(b.IsVisibleClick());
    backend->Advance(0.45);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(b.visibleState, 0);
    EXPECT_EQ(b.previousState, 1);
    b.Hide_Full(0, false);
    EXPECT_FALSE(b.IsVisibleClick());
    backend->Advance(0.45);
    EXPECT_FLOAT_EQ(x(), DailyMissionFloatButton::kHiddenX);
    b.RestorePrevious(0);
    backend->Advance(0.45);
    EXPECT_FLOAT_EQ(x(), 0) << "back where it was before hiding";
    b.Hide_Partial(0, false);
    backend->Advance(0.45);
    EXPECT_FLOAT_EQ(x(), DailyMissionFloatButton::kPeekX);
    EXPECT_FALSE(b.IsVisibleClick());

    game->OnDailyMissionFloatTap();
    backend->Advance(0.45);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_TRUE(b.IsVisibleClick());
    EXPECT_EQ(b.visibleState, 1) << "a peek-out keeps the state";
    backend->Advance(1.3);
    EXPECT_FLOAT_EQ(x(), 0) << "still out 1.3 s after the slide";
    backend->Advance(0.7);
    EXPECT_FLOAT_EQ(x(), DailyMissionFloatButton::kPeekX);

    // Out, a tap opens the panel and the button leaves; back closes the panel and brings it back.
    b.Show(nullptr, false, true);
    backend->Advance(0.45);
    game->OnDailyMissionFloatTap();
    backend->Advance(0.5);
    EXPECT_TRUE(ui->IsVisible());
    EXPECT_EQ(b.visibleState, 2);
    game->ReturnOneStateBack();
    backend->Advance(0.5);
    EXPECT_FALSE(ui->IsVisible());
    EXPECT_EQ(b.visibleState, 0);
}

}  // namespace
}  // namespace quibb

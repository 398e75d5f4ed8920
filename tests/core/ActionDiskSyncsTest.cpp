// How often a player's action in the ticket round waits on the disk: at most once for the preference commit and,
// when the statistics change, once for op.dat (its new file made durable, then its folder); the game services and
// the other side stores are not written in the action itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameController.h"
#include "platform/base/Paths.h"
#include "platform/engine/Button.h"
#include "platform/outside/GameServices.h"
#include "record/PlayerManager.h"
#include "support/DiskSyncs.h"
#include "support/MainSceneRig.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"

namespace quibb {
namespace {

using test::DiskSyncs;

// The syncs of one action by what they made durable.
struct Waits {
    size_t prefs = 0, opened = 0, folder = 0, other = 0;
    std::string all;
};

Waits Classify(const std::vector<DiskSyncs::Sync>& syncs, const std::string& folder) {
    Waits w;
    w.all = DiskSyncs::Describe(syncs);
    for (const DiskSyncs::Sync& s : syncs) {
        if (!s.mainThread) continue;
        if (s.file.rfind("prefs.sqlite", 0) == 0)
            ++w.prefs;
        else if (s.file.rfind(".op.dat", 0) == 0 || s.file == "op.dat")
            ++w.opened;
        else if (s.file == folder)
            ++w.folder;
        else
            ++w.other;
    }
    return w;
}

struct ActionDiskSyncs : ::testing::Test, test::RoundRig {
    void SetUp() override {
        // The side stores (game services, notifications) on disk in the test's folder, as in a run of the game.
        Paths::SetDataDir(data.Path());
        Start(10'000'000);
    }
    void TearDown() override {
        backend.reset();
        LocalGameServices::ResetShared();
        Paths::Clear();
    }
    // Every number of the selected ticket wins its lowest prize, or (almost) none does.
    void Rig(bool win) {
        TicketData& d = *Selected().ticketData;
        d.winCounts_Override.clear();
        d.totalCount_Override = -1;
        game->totalCountOverride = win ? 100 : 100'000'000;
        game->winCountsOverride = {0, 0, 0, 0, 0, 0, 0, 0, 0, win ? 100 : 1};
    }
    // The syncs the action makes, then the frames after it until the round is calm.
    template <typename Action>
    Waits Count(Action action) {
        DiskSyncs syncs;
        action();
        const Waits w = Classify(syncs.Take(), data.Path().filename().string());
        backend->Advance(1.0);
        return w;
    }
};

TEST_F(ActionDiskSyncs, EachActionOfARoundCommitsThePreferencesOnceAndOpDatOnlyWhenItChanges) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "a win" : "a loss");
        Rig(win);
        const Waits buy = Count([&] { backend->TapNode("BuyTicketBtn"); });
        ASSERT_EQ(game->gameState, GameState::GAME_SCRATCH);
        ASSERT_EQ(game->winValue != 0, win);
        EXPECT_EQ(buy.prefs, 1u) << buy.all;
        EXPECT_EQ(buy.opened, win ? 1u : 0u) << "a win changes the statistics: " << buy.all;
        EXPECT_EQ(buy.folder, buy.opened) << "op.dat's new name is made durable with it: " << buy.all;
        EXPECT_EQ(buy.other, 0u) << buy.all;

        const Waits check = Count([&] { game->ui.checkWinBtn->Click(); });
        EXPECT_EQ(check.prefs, 1u) << check.all;
        EXPECT_EQ(check.opened + check.folder + check.other, 0u) << check.all;
        if (win) {
            // The big-win screen: a tap skips its climb, a second one closes it; the experience was stored with the
            // result at check-win, so closing saves nothing more.
            backend->Advance(3.5);
            ASSERT_TRUE(game->resultScreen->IsShown());
            size_t prefs = 0;
            for (int i = 0; i < 40 && game->resultScreen->IsShown(); ++i) {
                if (GameController::BlockUI()) {
                    backend->Advance(0.25);
                    continue;
                }
                const Waits tap = Count([&] { backend->TapNode("ResultScreenBG"); });
                EXPECT_LE(tap.prefs, 1u) << tap.all;
                EXPECT_EQ(tap.opened + tap.folder + tap.other, 0u) << tap.all;
                prefs += tap.prefs;
            }
            ASSERT_FALSE(game->resultScreen->IsShown());
            EXPECT_EQ(prefs, 0u);
        }
        FinishLevelUp();
        const Waits back = Count([&] { game->ReturnOneStateBack(); });
        ASSERT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM);
        EXPECT_EQ(back.prefs + back.opened + back.folder + back.other, 0u) << back.all;
    }
}

// The round's game-services reports (the seven ticket achievements of a buy) are made after the action, in a frame
// of their own, and reach the disk in one commit (one sync of the write-ahead log).
TEST_F(ActionDiskSyncs, TheGameServicesReportsOfABuyComeAfterItInOneCommit) {
    Rig(false);
    auto steps = [] {
        int64_t sum = 0;
        for (const AchievementState& a : LocalGameServices::Shared().Achievements()) sum += a.steps;
        return sum;
    };
    const int64_t before = steps();
    DiskSyncs syncs;
    backend->TapNode("BuyTicketBtn");
    const std::vector<DiskSyncs::Sync> inAction = syncs.Take();
    EXPECT_EQ(DiskSyncs::OnMainThread(inAction, "gameservices"), 0u) << DiskSyncs::Describe(inAction);
    backend->Step();
    EXPECT_EQ(steps(), before + 7) << "each of the seven ticket achievements has its step";
    const std::vector<DiskSyncs::Sync> after = syncs.Take();
    EXPECT_EQ(DiskSyncs::OnMainThread(after, "prefs"), 0u)
        << "the frame of the reports: " << DiskSyncs::Describe(after);
    EXPECT_EQ(DiskSyncs::OnMainThread(after, "gameservices"), 1u)
        << "the frame of the reports: " << DiskSyncs::Describe(after);
}

}  // namespace
}  // namespace quibb

#include "services/AdPlaceholderScreen.h"

#include <gtest/gtest.h>

#include "core/AntiCheatUtils.h"
#include "core/Prefs.h"
#include "core/SceneSteps.h"
#include "platform/engine/Button.h"
#include "services/ZorvManager.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

AdPlaceholderScreen& Screen(GameController& game) {
    Node* n = game.GetNode().Find("AdPlaceholderScreen");
    return *n->GetComponent<AdPlaceholderScreen>();
}

// The free ticket in the running game, paid for by the stand-in's rewarded ad: closing the placeholder before its
// countdown ends gives nothing; watching it to the end opens the free ticket, once, and counts the reward.
TEST(AdPlaceholderScreen, AFreeTicketIsPaidOnlyByARewardedAdWatchedToTheEnd) {
    test::RoundRig rig;
    rig.Start(100000, 99);
    GameController& game = *rig.game;
    AdPlaceholderScreen& screen = Screen(game);
    AdsManager& ads = ZorvManager::Instance()->Ads();
    rig.backend->Advance(1);  // the stand-in's load delay
    ASSERT_TRUE(ads.IsRewardedReady());

    game.FreeTicket();
    rig.backend->StepFrames(2);
    EXPECT_TRUE(screen.IsShown());
    EXPECT_TRUE(shell::CanvasEnabled(game.ui.adLoader));
    rig.backend->Advance(2);
    screen.closeBtn->Click();
    rig.backend->Advance(6);
    EXPECT_FALSE(screen.IsShown());
    EXPECT_FALSE(shell::CanvasEnabled(game.ui.adLoader));
    EXPECT_EQ(game.gameState, GameState::MENU_TICKETS_ZOOM);
    EXPECT_EQ(Prefs::Plain().GetInt("ads_rewarcntr"), 0);

    // The next ad has loaded meanwhile; this one is watched to its end.
    ASSERT_TRUE(ads.IsRewardedReady());
    game.FreeTicket();
    rig.backend->Advance(4.5);
    EXPECT_FALSE(screen.doneBtn->ActiveSelf());
    EXPECT_EQ(game.gameState, GameState::MENU_TICKETS_ZOOM);
    rig.backend->Advance(1);
    EXPECT_TRUE(screen.doneBtn->ActiveSelf());
    EXPECT_EQ(Prefs::Plain().GetInt("ads_rewarcntr"), 1);
    screen.doneBtn->Click();
    rig.backend->Advance(2);
    EXPECT_FALSE(screen.IsShown());
    EXPECT_EQ(game.gameState, GameState::GAME_SCRATCH);
    EXPECT_EQ(ads.RewardedCounter(), 1);
}

// The double-up after a win, paid for by the stand-in's rewarded ad: the win is credited again once, when the ad's
// countdown completes.
TEST(AdPlaceholderScreen, TheDoubleUpPaysTheWinAgainOnceTheAdCompletes) {
    test::RoundRig rig;
    rig.Start(100000, 0);
    GameController& game = *rig.game;
    rig.backend->Advance(1);
    AntiCheatUtils::IS_ONLINE = true;
    game.winValue = 4500;
    game.DoubleUp();
    rig.backend->Advance(4);
    EXPECT_EQ(rig.StoredCoins(), 100000u);
    rig.backend->Advance(1.5);
    EXPECT_EQ(rig.StoredCoins(), 104500u);
    Screen(game).doneBtn->Click();
    rig.backend->Advance(2);
    // The next ad has loaded; a win doubles once.
    ASSERT_TRUE(ZorvManager::Instance()->Ads().IsRewardedReady());
    game.DoubleUp();
    rig.backend->Advance(6);
    EXPECT_FALSE(Screen(game).IsShown());
    EXPECT_EQ(rig.StoredCoins(), 104500u);
}

}  // namespace
}  // namespace quibb

/*
 * Runs the ads policy over a started game and checks when it refuses interstitials and how it
 * mutes the music. The answer depends on shared state (the tutorial flag, the tutorial's canvas
 * and the player record) and on the ads reported to the policy, so the first test sets that state
 * for each case and restores it afterwards.
 */
#include "game/ZorvAdsExtension.h"

#include <gtest/gtest.h>

#include "core/GameSounds.h"
#include "meta/Tutorial.h"
#include "platform/engine/Canvas.h"
#include "record/PlayerManager.h"
#include "services/DemoExtension.h"
#include "services/ZorvManager.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

// The game's policy over the running game: each lock alone refuses an interstitial.
TEST(ZorvAdsExtension, RefusesInterstitialsDuringTutorialsWithAdsRemovedAndWhileOneIsUp) {
    test::RoundRig rig;
    rig.Start(100000);
    GameController& game = *rig.game;
    Node& tutorialCanvas = game.GetNode().AddChild<Node>("TutorialCanvasForTest");
    tutorialCanvas.AddCanvas().SetEnabled(false);
    // The running game goes on using this pointer, so it is put back after the cases.
    Node* const savedCanvas = game.tutorial->canvas;
    game.tutorial->canvas = &tutorialCanvas;

    struct Case {
        bool firstRunTutorial, featureTutorialOnScreen, adsRemoved, interstitialUp, allows;
    };
    // The first row sets no lock and must allow; the others set one each, so a refusal has a
    // single cause.
    for (const Case& c : {Case{false, false, false, false, true}, Case{true, false, false, false, false},
                          Case{false, true, false, false, false}, Case{false, false, true, false, false},
                          Case{false, false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.firstRunTutorial << c.featureTutorialOnScreen << c.adsRemoved
                                        << c.interstitialUp);
        // Made anew for each row, since an ad reported as shown is never closed within the loop.
        ZorvAdsExtension policy;
        Tutorial::TUTORIAL_IN_PROGRESS = c.firstRunTutorial;
        tutorialCanvas.GetCanvas()->SetEnabled(c.featureTutorialOnScreen);
        PlayerManager::playerData()->removeAds = c.adsRemoved ? 1 : 0;
        if (c.interstitialUp) policy.OnInterstitalShow();
        EXPECT_EQ(policy.CanShowInterstitial(), c.allows);
    }
    Tutorial::TUTORIAL_IN_PROGRESS = false;
    PlayerManager::playerData()->removeAds = 0;
    game.tutorial->canvas = savedCanvas;

    // The demo scene's policy refuses every interstitial.
    EXPECT_FALSE(DemoExtension().CanShowInterstitial());
}

// While a full-screen ad is up the playing music is muted, and unmuted when it closes; the game hands its policy to
// the hub.
TEST(ZorvAdsExtension, MutesThePlayingMusicWhileAnAdIsUp) {
    test::RoundRig rig;
    rig.Start(100000);
    GameSounds& gs = *rig.game->gs;
    gs.PlayMainMusic("MAIN");
    rig.backend->Advance(0.5);
    // Stops here if nothing plays, because the mute checks below need a live track.
    ASSERT_TRUE(gs.mainMusic->IsPlaying());
    ZorvAdsExtension policy;
    policy.OnInterstitalShow();
    EXPECT_TRUE(gs.mainMusic->Mute());
    EXPECT_FALSE(policy.CanShowInterstitial());
    policy.OnInterstitialClosed();
    EXPECT_FALSE(gs.mainMusic->Mute());
    EXPECT_TRUE(policy.CanShowInterstitial());
    policy.OnRewardedShow();
    EXPECT_TRUE(gs.mainMusic->Mute());
    policy.OnRewardedClosed();
    EXPECT_FALSE(gs.mainMusic->Mute());

    ASSERT_NE(ZorvManager::Instance(), nullptr);
    // The cast gives null if the hub holds a policy of another type.
    EXPECT_NE(dynamic_cast<ZorvAdsExtension*>(ZorvManager::Instance()->Ads().Extension()), nullptr);
}

}  // namespace
}  // namespace quibb

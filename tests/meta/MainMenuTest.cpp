// The main menu in the whole main scene: its fades, its buttons to the game services and the statistics with their
// click sound, and a claim from its mission row with the coin burst.
#include "meta/MainMenuUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GameSounds.h"
#include "core/Particles3D.h"
#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "game/SDKPart.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/DailyMissionsUI.h"
#include "meta/SingleMissionUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "services/GameServicesScreen.h"
#include "services/SocialCenter.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"
#include "support/SoundPool.h"

namespace quibb {
namespace {

struct MainMenuTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    GameController* game = nullptr;
    MainMenuUI* menu = nullptr;

    void SetUp() override {
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        game = GameController::game;
        ASSERT_TRUE(backend->AdvanceUntil([] { return static_cast<bool>(SDKPart::InitCompleted); }, 11.0));
        backend->Advance(1);
        menu = game->mainMenu;
    }
    void TearDown() override { backend.reset(); }
    float Alpha() { return menu->mainUI.cg->Alpha(); }
};

TEST_F(MainMenuTest, HideFadesTheMenuOutOverAThirdOfASecondAndShowBringsItBack) {
    ASSERT_TRUE(menu->CanvasEnabled());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    int hidden = 0;
    menu->Hide([&] { ++hidden; }, false);
    backend->Advance(0.15);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    EXPECT_TRUE(menu->CanvasEnabled());
    backend->Advance(0.2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(menu->CanvasEnabled());
    // A show while a hide runs wins: the canvas stays on.
    menu->Hide(nullptr, false);
    backend->Advance(0.1);
    menu->Show(nullptr, true);
    backend->Advance(0.5);
    EXPECT_TRUE(menu->CanvasEnabled());
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

// The achievements and leaderboard buttons open the game services' screens (the player is signed in by now); the
// statistics button switches to the statistics state. Every one clicks.
TEST_F(MainMenuTest, ItsButtonsOpenTheGameServicesAndTheStatistics) {
    ASSERT_TRUE(SocialCenter::AUTH_OK);
    GameServicesScreen& screen = game->social->Screen();
    backend->TapNode("AchievementsBtn");
    EXPECT_NE(test::PoolPlaying(*game->gs).find("buttonClickSounds"), std::string::npos);
    EXPECT_TRUE(screen.IsVisible());
    screen.Hide();
    backend->TapNode("LeaderboardBtn");
    EXPECT_TRUE(screen.IsVisible());
    screen.Hide();
    backend->Advance(0.5);
    backend->TapNode("StatisticsBtn");
    backend->Advance(0.5);
    EXPECT_EQ(game->gameState, GameState::TICKET_DETAIL);
    EXPECT_FALSE(menu->CanvasEnabled());
    game->ReturnOneStateBack();
    backend->Advance(0.5);
    EXPECT_EQ(game->gameState, GameState::MENU_MAIN);
    EXPECT_TRUE(menu->CanvasEnabled());
}

// The statistics come in after the menu's 0.3 s fade: the panel that their entry slid out comes back with the
// statistics' own state, so the screen never ends without its panel.
TEST_F(MainMenuTest, TheStatisticsEndWithTheirPanelOnceTheMenuHasFaded) {
    backend->Advance(0.5);
    game->SetGameState(GameState::TICKET_DETAIL, true, false);
    backend->Advance(0.2);
    EXPECT_TRUE(menu->CanvasEnabled()) << "the menu is still fading";
    backend->Advance(0.8);
    EXPECT_FALSE(menu->CanvasEnabled());
    EXPECT_EQ(game->buttonsState, BottomButtonsState::MENU_TICKET_DETAIL);
    ASSERT_NE(game->ui.bottomBtnPanelCanvas, nullptr);
    EXPECT_TRUE(game->ui.bottomBtnPanelCanvas->GetCanvas()->Enabled());
    EXPECT_FLOAT_EQ(game->ui.bottomBtnPanel->AnchoredPosition().y, 0);
}

// The row's claim pays the mission once, through the record, with the coin burst.
TEST_F(MainMenuTest, TheMissionRowClaimsWithTheCoinBurst) {
    DailyMission m;
    m.Import(PlayerManager::Data().dailyMission1);
    m.currentValue = m.missionGetValue;
    PlayerManager::Data().dailyMission1 = m.Export();
    // The first complete mission also brings the floating button out for the missions tutorial, with the UI held
    // until its slide has ended.
    backend->Advance(0.3);
    EXPECT_TRUE(GameController::BlockUI());
    backend->Advance(0.5);
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_TRUE(game->floatMission->IsVisibleState());
    SingleMissionUI& row = *menu->mainUI.menuSingleMission;
    ASSERT_TRUE(row.ClaimActive());
    const uint64_t coins = PlayerManager::Data().currentMoney.Get();
    backend->TapNode("MenuClaimBtn");
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), coins + m.rewardValue);
    ASSERT_NE(static_cast<Particles3D*>(Particles3D::instance), nullptr);
    EXPECT_TRUE(Particles3D::instance->coinsParticles->IsPlaying());
    EXPECT_NE(test::PoolPlaying(*game->gs).find("coins3D"), std::string::npos) << test::PoolPlaying(*game->gs);
    backend->Advance(0.3);
    EXPECT_EQ(row.entryID, 1) << "the row moves on to mission 2 at the next refresh";
    EXPECT_EQ(row.titleText->Color(), SingleMissionUI::whiteCol) << "and the claim's animation does not follow it";
    EXPECT_FLOAT_EQ(row.iconBgGray->Color().a, 1);
    EXPECT_FLOAT_EQ(row.iconBgGreen->Color().a, 0);
}

}  // namespace
}  // namespace quibb

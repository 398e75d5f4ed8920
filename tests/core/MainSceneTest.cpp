/*
 * Runs the complete main scene on the headless backend and checks how the game controller moves
 * between states, starts up, saves and cleans up. Each test begins with an empty data folder,
 * writes the preferences it needs, then loads the scene and steps frames until start-up is done.
 * The controller, the player data, the tutorial and the input lock are reached through statics, so
 * the scene must be ended before another is started in the same test. References into the scene
 * are dead once the backend is reset.
 */
#include "game/MainScene.h"

#include <gtest/gtest.h>

#include "core/GameStatic.h"
#include "core/InputManager.h"
#include "core/Prefs.h"
#include "core/UiUtils.h"
#include "game/GameController.h"
#include "game/SDKPart.h"
#include "meta/Tutorial.h"
#include "minigames/versus/MultiplayerController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

// The whole main scene on the headless backend, over a fresh data folder.
struct MainSceneTest : ::testing::Test {
    test::GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;

    // Ends the scene while the data folder still exists. Tests that have already dropped the
    // backend lose nothing here, as resetting an empty pointer does nothing.
    void TearDown() override { backend.reset(); }
    GameController& Start() {
        backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        // Loading builds the scene at once, so the controller's static is already set here, before
        // the first frame.
        return *GameController::game;
    }
    static bool Enabled(Node* canvasNode) { return canvasNode->GetCanvas()->Enabled(); }
    // A returning player's game past start-up, with one card selected in the ticket list.
    GameController& StartWithTicket(uint64_t price) {
        // The stored answer marks the player as returning and keeps the first-run tutorial away.
        // It has to be in the preferences before Start, because start-up reads it.
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Plain().Flush();
        GameController& game = Start();
        backend->StepFrames(10);
        Ticket& ticket = game.ticketsMenu->GetNode().AddChild<Ticket>("Ticket");
        TicketData data;
        data.price = price;
        ticket.AdoptTicketData(data);
        game.ticketsMenu->tickets.push_back(&ticket);
        // The selection is an index into the list, so the ticket just appended is at size minus
        // one, after the tickets the scene put there itself.
        game.ticketsMenu->highlightedTicket = static_cast<int32_t>(game.ticketsMenu->tickets.size()) - 1;
        return game;
    }
};

TEST_F(MainSceneTest, FirstRunStartsTheTutorialBehindLocksAndHoldsTheConsentFlagsInMemory) {
    GameController& game = Start();
    backend->Step();
    EXPECT_EQ(game.gameState, GameState::MENU_MAIN);
    EXPECT_TRUE(Enabled(game.ui.menuToGameLoading())) << "the overlay covers the first frame";
    backend->StepFrames(30);
    EXPECT_TRUE(SDKPart::InitCompleted);
    EXPECT_FALSE(Enabled(game.ui.menuToGameLoading()));
    EXPECT_TRUE(Tutorial::TUTORIAL_IN_PROGRESS);
    EXPECT_EQ(game.tutorial->Stage(), TutorialStage::PickAssistant);
    EXPECT_TRUE(GameController::BlockUI());
    EXPECT_TRUE(InputManager::BLOCK_INPUT) << "the start-up hides' delayed unlock came before the lock";
    EXPECT_EQ(PlayerManager::Data().gdprConsentAnswered, 1);
    // The player data says 1 while the stored value is still 0. The default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(Prefs::Plain().GetInt("gdpr_consent_answered", -1), 0) << "saving is held while the tutorial runs";
    EXPECT_EQ(Prefs::Plain().GetInt("start_count", 0), 1);

    // A second report of start-up changes nothing.
    game.tutorial->SetStage(TutorialStage::FirstWinCollected);
    game.OnStartupComplete(false);
    EXPECT_EQ(game.tutorial->Stage(), TutorialStage::FirstWinCollected);
}

TEST_F(MainSceneTest, ReturningPlayerGetsInputAndUiUnblocked) {
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Prefs::Plain().SetInt("gdpr_consent", 1);
    Prefs::Plain().SetInt("power_saver", 1);
    Prefs::Plain().Flush();
    GameController& game = Start();
    backend->StepFrames(10);
    EXPECT_FALSE(Tutorial::TUTORIAL_IN_PROGRESS);
    EXPECT_FALSE(GameController::BlockUI());
    EXPECT_FALSE(InputManager::BLOCK_INPUT);
    EXPECT_FALSE(Enabled(game.ui.menuToGameLoading()));
    EXPECT_EQ(backend->GetEngine().GetTime().targetFrameRate, 30) << "power saver holds after the hub started";
    EXPECT_EQ(game.ui.coinsText->Text(), "23,000");
    EXPECT_EQ(game.ui.currentLevel->Text(), "LEVEL 1");
}

TEST_F(MainSceneTest, ASceneThatLeavesAReferenceUnsetIsRefusedByNameOnce) {
    GameController& game = Start();
    EXPECT_NO_THROW(game.CheckReferences());
    // Two references are cleared, one on the controller and one in its ui part, to show that a
    // single error lists both instead of stopping at the first.
    game.statsUI = nullptr;
    game.ui.backBtn = nullptr;
    try {
        game.CheckReferences();
        // FAIL records the failure and returns without throwing, so the catch below can't mistake
        // it for the expected error.
        FAIL() << "an unset reference passed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "main scene: the game controller misses statsUI, ui.backBtn");
    }
}

TEST_F(MainSceneTest, SetGameStateIgnoresRepeatsUnlessForced) {
    GameController& game = Start();
    backend->StepFrames(10);
    // A planted entry serves as a probe: entering the main menu clears the stack, so an entry
    // still there shows that the repeated call was ignored. The real change at the end of the test
    // does empty it.
    game.buttonStateQ_ = {BottomButtonsState::HIDDEN};
    game.SetGameState(GameState::MENU_MAIN, true, false);
    EXPECT_EQ(game.buttonStateQ_.size(), 1u) << "the same state again runs no entry routine";

    game.SetGameState(GameState::TICKET_DETAIL, true, false);
    EXPECT_EQ(game.previousGameState, GameState::MENU_MAIN);
    // The third argument forces the entry routine for the current state. Were the previous state
    // taken again here, TICKET_DETAIL would become its own predecessor and the way back would be
    // lost.
    game.SetGameState(GameState::TICKET_DETAIL, true, true);
    EXPECT_EQ(game.previousGameState, GameState::MENU_MAIN) << "a forced change keeps the previous state";
    game.SetGameState(GameState::MENU_MAIN, true, false);
    EXPECT_EQ(game.previousGameState, GameState::TICKET_DETAIL);
    EXPECT_TRUE(game.buttonStateQ_.empty()) << "entering the main menu clears the panel stack";
}

TEST_F(MainSceneTest, QuitSavesAndASecondSceneStartsFresh) {
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Prefs::Plain().Flush();
    GameController& game = Start();
    backend->StepFrames(10);
    PlayerManager::Data().currentMoney = 777;
    // Shutting down is what saves here; the money was changed in memory with no save call from the
    // test.
    backend->Shutdown();
    EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong", 0), 777u);
    (void)game;
    backend.reset();
    EXPECT_EQ(GameController::game, nullptr);
    EXPECT_FALSE(SDKPart::InitCompleted);

    GameController& again = Start();
    backend->StepFrames(10);
    // The first run counted 1 and the data folder is shared, so the second scene counts 2. It
    // shows that the statics started fresh while the saved data carried over.
    EXPECT_EQ(PlayerManager::Data().startCounter, 2);
    EXPECT_EQ(again.ui.coinsText->Text(), "777");
}

TEST_F(MainSceneTest, ZoomedTicketOffersTheFreeTicketPanelOnlyForAFreeTicketWithThePanelFlag) {
    struct Case {
        uint64_t price;
        bool showBottomPanel;
        BottomButtonsState panel;
    };
    // Price and flag must both fit: price 0 with the flag gives the free panel, while a price of
    // 500 or a cleared flag gives the buy panel.
    for (const Case& c :
         {Case{0, true, BottomButtonsState::GET_FREE_TICKET}, Case{500, true, BottomButtonsState::BUY_TICKET},
          Case{0, false, BottomButtonsState::BUY_TICKET}}) {
        SCOPED_TRACE(testing::Message() << "price " << c.price << ", flag " << c.showBottomPanel);
        GameController& game = StartWithTicket(c.price);
        game.SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        game.SetGameState(GameState::MENU_TICKETS_ZOOM, c.showBottomPanel, false);
        // The panel change takes some frames, so the buttons are checked after it has settled.
        backend->StepFrames(20);
        EXPECT_EQ(game.buttonsState, c.panel);
        EXPECT_TRUE(Enabled(game.ui.bottomBtnPanelCanvas));
        const bool free = c.panel == BottomButtonsState::GET_FREE_TICKET;
        EXPECT_EQ(game.ui.freeTicketBtn_Bottom->ActiveSelf(), free);
        EXPECT_EQ(game.ui.buyTicketBtn->ActiveSelf(), !free);
        // The scene ends with its row, so the next row starts a new one over the same data folder.
        backend.reset();
    }
}

TEST_F(MainSceneTest, ZoomingATicketAndTheVersusTurnStopTheHandHint) {
    GameController& game = StartWithTicket(500);
    int ticks = 0;
    // The hint's step returns true each time, so it would run on for good; if it stops, the state
    // change stopped it.
    auto hint = [&] {
        return backend->GetEngine().GetScheduler().EveryFrame(game, [&ticks] {
            ++ticks;
            return true;
        });
    };
    game.handCoroutineAnim = hint();
    game.SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
    EXPECT_FALSE(game.handCoroutineAnim.IsRunning());

    game.SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    game.handCoroutineAnim = hint();
    game.SetGameState(GameState::GAME_SCRATCH_VERSUS, true, true);
    // The count is taken after the state change, so three more frames without a tick show that the
    // hint is dead.
    const int before = ticks;
    backend->StepFrames(3);
    EXPECT_EQ(ticks, before);
}

TEST_F(MainSceneTest, VersusCheckWinEndsThePlayersTurnWithTheCoverOff) {
    GameController& game = StartWithTicket(500);
    Ticket& ticket = *game.ticketsMenu->SelectedTicket();
    ticket.foregroundImage = &ticket.AddChild<SpriteRenderer>("Foreground");
    // Stands for a versus turn waiting on the player. The check-win click must clear it, which
    // lets the match go on, and lock input so that no more scratching happens.
    game.mp->nextStepWait = true;
    game.SetGameState(GameState::GAME_SCRATCH_VERSUS, true, true);
    game.ui.checkWinBtn->Click();
    EXPECT_FALSE(ticket.foregroundImage->Enabled());
    EXPECT_TRUE(InputManager::BLOCK_INPUT);
    EXPECT_FALSE(game.mp->nextStepWait);
}

TEST_F(MainSceneTest, BackToTheListPutsTheCoverAndTheHiddenCodeBackOnTheZoomedTicket) {
    GameController& game = StartWithTicket(500);
    Ticket& ticket = *game.ticketsMenu->SelectedTicket();
    ticket.foregroundImage = &ticket.AddChild<SpriteRenderer>("Foreground");
    game.SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    game.SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
    // The cover is taken off and the code revealed by hand, as after a finished scratch. Leaving
    // the zoom has to undo both, or the list would show a used ticket.
    ticket.foregroundImage->SetEnabled(false);
    ticket.SetTicketCodeString("1A2B3C4D");
    game.SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    EXPECT_TRUE(ticket.foregroundImage->Enabled());
    EXPECT_EQ(ticket.TicketCode(), "????????");
}

TEST_F(MainSceneTest, TheCanvasSizeIsTheLaidOutMainCanvasSoWorldPointsMapAcrossIt) {
    GameController& game = StartWithTicket(500);
    const Vec2 size = game.CanvasSize();
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    const Camera& cam = *GameController::cam;
    const Vec3 c = cam.Position();
    const float halfHeight = cam.OrthographicSize();
    const float halfWidth = halfHeight * cam.Aspect();
    // The camera centre plus half its height and width is the top right corner of the view. Canvas
    // points are measured from the centre, so a canvas of 1000 by 2000 would give 500, 1000.
    const Vec2 corner = CanvasUtils::WorldToCanvas({c.x + halfWidth, c.y + halfHeight, 0});
    EXPECT_FLOAT_EQ(corner.x, size.x / 2);
    EXPECT_FLOAT_EQ(corner.y, size.y / 2);
}

TEST_F(MainSceneTest, TheEndOfAMainScenePutsEveryGameStaticBackSoTheNextSceneStartsFromTheDefaults) {
    // Guards against an empty registry, with which the check after the reset would pass without
    // testing anything.
    ASSERT_GT(GameStatics::Count(), 20u);
    GameController& game = StartWithTicket(500);
    game.SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    GameController::AUTOBUY = true;
    GameController::LEVEL_UP = true;
    InputManager::BLOCK_INPUT = true;
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    // Containers are changed as well as flags, since they too must return to their initial
    // contents.
    PlayerManager::unlockedTapIds.push_back(7);
    PlayerManager::openedTickets[3] = {1, 2};
    EXPECT_FALSE(GameStatics::NotAtInitial().empty()) << "the running scene has changed statics";

    backend.reset();
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the names of the statics left over.
    EXPECT_EQ(GameStatics::NotAtInitial(), std::vector<std::string>{});

    GameController& again = Start();
    backend->Step();
    EXPECT_FALSE(GameController::AUTOBUY);
    EXPECT_FALSE(GameController::LEVEL_UP);
    EXPECT_EQ(GameController::game, &again);
}

}  // namespace
}  // namespace quibb

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/Prefs.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "meta/DailyMissionsUI.h"
#include "meta/Tutorial.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyframeAnimator.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/UISystem.h"
#include "platform/sdl/SdlDesktop.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

constexpr float Frame = 1.0f / 60;

// The main scene in a window of SDL's dummy video driver (no display needed). Clicks are pushed into SDL's event
// queue as the window system would deliver them, so they take the player's whole path: the desktop turns the left
// button into touch 0 and the UI routes the touch.
struct WindowClickTest : ::testing::Test {
    test::GameDataFolder data;
    Engine engine;
    std::unique_ptr<SdlDesktop> desktop;
    SdlDesktop::Options window;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        desktop = std::make_unique<SdlDesktop>(engine, window);
        engine.Scenes().LoadScene(1);
    }
    void TearDown() override {
        engine.Shutdown();
        desktop.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(desktop->Frame(Frame));
    }
    static void Push(Uint32 type, Uint8 state, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = state;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A left click in the window on the centre of the node (of its part inside the game area), then half a second
    // of frames.
    void ClickOn(const char* name) {
        Node* node = engine.SceneRoot().FindDeep(name);
        ASSERT_NE(node, nullptr) << name;
        const Rect r = engine.UI().ScreenRectOf(*node);
        const float right =
            std::min(r.x + r.w, static_cast<float>(SdlDesktop::GameArea(window.width, window.height).w));
        const Vec2 c{(r.x + right) / 2, r.y + r.h / 2};
        // Screen pixels count from the bottom left of the game area; window points from the top left of the window.
        const IntRect area = SdlDesktop::GameArea(window.width, window.height);
        const int x = area.x + static_cast<int>(c.x), y = area.y + area.h - static_cast<int>(c.y);
        Push(SDL_MOUSEBUTTONDOWN, SDL_PRESSED, x, y);
        Push(SDL_MOUSEBUTTONUP, SDL_RELEASED, x, y);
        Frames(30);
    }
};

TEST_F(WindowClickTest, TheFirstRunBlockStopsAClickOnTheMainMenuUntilItIsLifted) {
    // A first run: once start-up is over, the first-run branch starts the tutorial behind the full-screen block,
    // and the assistant pick's dim covers the menu once the block has lifted.
    for (int i = 0; i < 300 && !Tutorial::TUTORIAL_IN_PROGRESS; ++i) Frames(1);
    ASSERT_TRUE(Tutorial::TUTORIAL_IN_PROGRESS);
    Frames(60);
    ASSERT_TRUE(GameController::BlockUI());
    GameController& game = *GameController::game;

    ClickOn("TicketsBtn");
    EXPECT_STREQ(ToString(game.gameState), "MENU_MAIN") << "the click went through the block";

    // Once the block and the overlay are gone the same click opens the ticket list: the click itself did reach the UI.
    GameController::SetBlockUI(false);
    game.tutorial->canvas->AddCanvas().SetEnabled(false);
    ClickOn("TicketsBtn");
    EXPECT_STREQ(ToString(game.gameState), "MENU_TICKETS_SCROLL");
}

// The big-win screen of a top prize in the window: a click during the climb jumps to the last step, a click once
// its count has ended closes it and hands back once.
TEST_F(WindowClickTest, AClickSkipsTheBigWinScreenAndASecondClickClosesIt) {
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Frames(120);
    GameController& game = *GameController::game;
    ASSERT_FALSE(Tutorial::TUTORIAL_IN_PROGRESS);
    TicketsMenu& menu = *game.ticketsMenu;
    menu.Init({});
    menu.SetHighlightedTicketAuto(menu.GetTicketByID(0));
    ResultScreenNew2& screen = *game.resultScreen;
    int completed = 0;
    screen.onComplete = [&completed] { ++completed; };
    screen.ShowResultTickets(30000000, 0, 0);
    // Taps can skip from the first step on, 0.65 s after the opening.
    Frames(60);
    ASSERT_TRUE(screen.IsShown());
    ASSERT_EQ(screen.LastStep(), 9);
    ASSERT_FALSE(screen.lastAnim);
    ClickOn("ResultScreenBG");
    EXPECT_TRUE(screen.resultAnimations[8]->GetNode().ActiveSelf()) << "the click skipped to the last step";
    Frames(48);
    EXPECT_TRUE(screen.lastAnim);
    EXPECT_EQ(completed, 0);
    ClickOn("ResultScreenBG");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(screen.IsShown());
}

// The mouse wheel over the ticket list in the window scrolls it, and the cards follow the list.
TEST_F(WindowClickTest, TheMouseWheelScrollsTheTicketList) {
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Frames(120);
    GameController& game = *GameController::game;
    ClickOn("TicketsBtn");
    Frames(60);
    ASSERT_STREQ(ToString(game.gameState), "MENU_TICKETS_SCROLL");
    ScrollView& list = *game.ticketsMenu->ui.scrollRect;
    Node& cards = *game.ticketsMenu->ui.menuScrollFollower;
    const float before = list.Content()->AnchoredPosition().y;
    const float cardsBefore = cards.LocalPosition().y;
    const IntRect area = SdlDesktop::GameArea(window.width, window.height);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -3;  // three notches towards the player
    e.wheel.preciseY = -3;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = area.x + area.w / 2;
    e.wheel.mouseY = area.y + area.h / 2;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    Frames(2);
    EXPECT_NEAR(list.Content()->AnchoredPosition().y, before + 3 * list.ScrollSensitivity(), 1e-2);
    EXPECT_GT(cards.LocalPosition().y, cardsBefore) << "the cards move up with the list";
}

// The daily missions in the window: a click on the peeking mission button slides it out, a second opens the
// missions panel, and a click on a complete mission's claim button pays it.
TEST_F(WindowClickTest, TheMissionButtonOpensThePanelWhereAClaimPays) {
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Frames(240);
    GameController& game = *GameController::game;
    ASSERT_EQ(game.gameState, GameState::MENU_MAIN);
    ClickOn("MissionFloatBtn");
    EXPECT_FALSE(game.dailyMissionsUI->IsVisible()) << "the first click only slides the button out";
    ClickOn("MissionFloatBtn");
    EXPECT_TRUE(game.dailyMissionsUI->IsVisible());
    DailyMission m;
    m.Import(PlayerManager::Data().dailyMission1);
    m.currentValue = m.missionGetValue;
    PlayerManager::Data().dailyMission1 = m.Export();
    // The first complete mission also hands over to the missions tutorial, holding the UI for the button's slide.
    Frames(60);
    const uint64_t coins = PlayerManager::Data().currentMoney.Get();
    ClickOn("ClaimBtn1");
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), coins + m.rewardValue);
    EXPECT_EQ(DailyMission().Import(PlayerManager::Data().dailyMission1).claimed, 1);
}

}  // namespace
}  // namespace quibb

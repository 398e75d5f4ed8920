#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GameController.h"
#include "core/MainScene.h"
#include "core/Prefs.h"
#include "meta/Tutorial.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UISystem.h"
#include "platform/sdl/SdlDesktop.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/text/Localization.h"

namespace quibb {
namespace {

constexpr float Frame = 1.0f / 60;

// The main scene in a window of SDL's dummy video driver (no display needed). Clicks are pushed into SDL's event
// queue as the window system would deliver them, so they take the player's whole path: the desktop turns the left
// button into touch 0 and the UI routes the touch.
struct WindowClickTest : ::testing::Test {
    test::TempFolder dir;
    Engine engine;
    std::unique_ptr<SdlDesktop> desktop;
    SdlDesktop::Options window;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Settings::Shared().Set("connectivity.host", "127.0.0.1");
        Localization::Options opts;
        opts.dataDir = dir.Path().string();
        opts.getEnv = [](const char*) -> const char* { return nullptr; };
        Localization::Shared().Init(opts);
        Localization::Shared().SetCurrentLanguage("English");
        Prefs::Open(dir.Path());
        engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        desktop = std::make_unique<SdlDesktop>(engine, window);
        engine.Scenes().LoadScene(1);
    }
    void TearDown() override {
        engine.Shutdown();
        desktop.reset();
        Prefs::Close();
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
    // A left click in the window on the centre of the node, then half a second of frames.
    void ClickOn(const char* name) {
        Node* node = engine.SceneRoot().FindDeep(name);
        ASSERT_NE(node, nullptr) << name;
        const Vec2 c = engine.UI().ScreenRectOf(*node).Center();
        // Screen pixels count from the bottom left of the game area; window points from the top left of the window.
        const IntRect area = SdlDesktop::GameArea(window.width, window.height);
        const int x = area.x + static_cast<int>(c.x), y = area.y + area.h - static_cast<int>(c.y);
        Push(SDL_MOUSEBUTTONDOWN, SDL_PRESSED, x, y);
        Push(SDL_MOUSEBUTTONUP, SDL_RELEASED, x, y);
        Frames(30);
    }
};

TEST_F(WindowClickTest, TheFirstRunBlockStopsAClickOnTheMainMenuUntilItIsLifted) {
    // A first run: once start-up is over, the first-run branch starts the tutorial behind the full-screen block.
    for (int i = 0; i < 300 && !Tutorial::TUTORIAL_IN_PROGRESS; ++i) Frames(1);
    ASSERT_TRUE(Tutorial::TUTORIAL_IN_PROGRESS);
    Frames(60);
    ASSERT_TRUE(GameController::BlockUI());
    GameController& game = *GameController::game;

    ClickOn("TicketsBtn");
    EXPECT_STREQ(ToString(game.gameState), "MENU_MAIN") << "the click went through the block";

    // Once the block is lifted the same click opens the ticket list: the click itself did reach the UI.
    GameController::SetBlockUI(false);
    ClickOn("TicketsBtn");
    EXPECT_STREQ(ToString(game.gameState), "MENU_TICKETS_SCROLL");
}

}  // namespace
}  // namespace quibb

// The ticket list in the whole main scene: its locks, the routing of a touch in the list and the zoom view, and the
// view zoom's framings.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameController.h"
#include "core/PlayerManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ray.h"
#include "support/MainSceneRig.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {
namespace {

using test::RoundRig;

TEST(TicketLocks, TheStateFollowsTheUnlockLevelThePlayersLevelAndTheTapSet) {
    using L = TicketsMenu::LockState;
    struct Case {
        int32_t unlockAt, level;
        bool tapped;
        L state;
    };
    for (const Case& c : {Case{1, 1, false, L::Open}, Case{1, 5, true, L::Open}, Case{0, 1, false, L::Open},
                          Case{2, 1, false, L::Locked}, Case{2, 1, true, L::Locked}, Case{2, 2, false, L::TapToUnlock},
                          Case{2, 9, false, L::TapToUnlock}, Case{2, 2, true, L::Open}}) {
        EXPECT_EQ(TicketsMenu::LockStateOf(c.unlockAt, c.level, c.tapped), c.state)
            << c.unlockAt << " " << c.level << " " << c.tapped;
    }
}

TEST(TicketRouting, TheClassifiersRoundToThreeDecimalsHalfToEvenAndSplitTapsFromMoves) {
    EXPECT_FLOAT_EQ(TicketsMenu::RoundHalfEven3(0.0125), 0.012f);
    EXPECT_FLOAT_EQ(TicketsMenu::RoundHalfEven3(0.0135), 0.014f);
    EXPECT_FLOAT_EQ(TicketsMenu::RoundHalfEven3(-0.1234), -0.123f);
    struct ListCase {
        float sum;
        bool tap;
    };
    for (const ListCase& c : {ListCase{0, true}, ListCase{0.199f, true}, ListCase{-0.199f, true}, ListCase{0.2f, false},
                              ListCase{-0.2f, false}})
        EXPECT_EQ(TicketsMenu::IsListTap(c.sum), c.tap) << c.sum;
    struct ZoomCase {
        float sum;
        int swipe;
    };
    for (const ZoomCase& c :
         {ZoomCase{0.11f, 0}, ZoomCase{0.111f, 1}, ZoomCase{-0.11f, 0}, ZoomCase{-0.12f, -1}, ZoomCase{0, 0}})
        EXPECT_EQ(TicketsMenu::ZoomSwipe(c.sum), c.swipe) << c.sum;
}

struct TicketListTest : ::testing::Test, RoundRig {
    Camera& Cam() { return *GameController::cam; }
    // The screen point of a world point.
    Vec3 Screen(Vec3 world) {
        Vec3 s = Cam().WorldToScreenPoint(world);
        s.z = 0;
        return s;
    }
    Ray RayAt(Vec3 screen) { return Cam().ScreenPointToRay(screen); }
    Vec3 CardCentre(int32_t id) { return game->ticketsMenu->GetTicketByID(id)->WorldPosition(); }
    // A press, holds at the given points, and the release, as the game controller routes them.
    void Touch(Vec3 at, const std::vector<Vec3>& holds) {
        TicketsMenu& m = *game->ticketsMenu;
        m.OnLeftMouseDown(RayAt(at), at, game->gameState);
        for (Vec3 h : holds) m.OnLeftMouse(RayAt(h), h, game->gameState);
        const Vec3 end = holds.empty() ? at : holds.back();
        m.OnLeftMouseUp(RayAt(end), game->gameState);
        backend->Advance(1.0);
    }
};

TEST_F(TicketListTest, ATapOnAnOpenCardZoomsItAMoveOrADroppedHoldDoesNot) {
    Start(100000);
    game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    backend->Advance(1.0);
    const Vec3 card = Screen(CardCentre(0));
    struct Case {
        std::vector<Vec3> holds;
        bool lock;
        bool zooms;
    };
    const float pixelsPerUnit = Screen({1, 0, 0}).x - Screen({0, 0, 0}).x;
    const Vec3 far = card + Vec3{0, 0.6f * pixelsPerUnit, 0};
    for (const Case& c : {Case{{}, false, true}, Case{{card, card}, false, true}, Case{{far, far, far}, false, false},
                          Case{{card}, true, false}}) {
        TicketsMenu::movementLock = c.lock;
        Touch(card, c.holds);
        TicketsMenu::movementLock = false;
        EXPECT_EQ(game->gameState, c.zooms ? GameState::MENU_TICKETS_ZOOM : GameState::MENU_TICKETS_SCROLL)
            << c.holds.size() << " holds, lock " << c.lock;
        if (game->gameState != GameState::MENU_TICKETS_SCROLL) {
            game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
            backend->Advance(1.0);
        }
    }
}

TEST_F(TicketListTest, ATapOnALockedCardOnlySelectsItAndOneWaitingForATapUnlocksIt) {
    Start(100000);
    PlayerManager::Data().currentLevel = 2;
    game->ticketsMenu->RescanLocks();
    game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    backend->Advance(1.0);
    // Row of Fortune (id 2) opens at level 3; Cherry Pop (id 3) at level 2 waits for a tap.
    Touch(Screen(CardCentre(2)), {});
    EXPECT_EQ(game->ticketsMenu->SelectedTicket()->ID(), 2);
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_SCROLL);
    EXPECT_FALSE(PlayerManager::IsUnlockedByTap(2));
    Touch(Screen(CardCentre(3)), {});
    EXPECT_TRUE(PlayerManager::IsUnlockedByTap(3));
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_SCROLL) << "the unlock tap does not open the card";
    EXPECT_EQ(game->ticketsMenu->LockStateOf(*game->ticketsMenu->GetTicketByID(3)), TicketsMenu::LockState::Open);
}

TEST_F(TicketListTest, AFingerHeldSlightlyLeftInTheZoomViewTurnsTheCarouselInsteadOfBuying) {
    Start(100000);
    const uint64_t coins = PlayerManager::Data().currentMoney.Get();
    const float pixelsPerUnit = Screen({1, 0, 0}).x - Screen({0, 0, 0}).x;
    const Vec3 at = Screen(CardCentre(0));
    // 0.02 units for 6 frames: the running total passes 0.11.
    const Vec3 left = at - Vec3{0.02f * pixelsPerUnit, 0, 0};
    Touch(at, std::vector<Vec3>(6, left));
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM);
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), coins) << "a swipe never buys";
    Touch(at, {});
    EXPECT_EQ(game->gameState, GameState::GAME_SCRATCH) << "a tap on the zoomed ticket buys it";
}

TEST_F(TicketListTest, TheZoomCentresTheSelectedTicketAndTheBackKeyWaitsForTheScale) {
    Start(100000);
    game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    backend->Advance(1.0);
    TicketsZoomer& zoomer = *game->TicketsZoomer_;
    game->ticketsMenu->SetHighlightedTicketAuto(game->ticketsMenu->GetTicketByID(3));
    game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
    EXPECT_TRUE(TicketsZoomer::IsAnimation);
    backend->Advance(0.1);
    game->ReturnOneStateBack();
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM) << "back is ignored while the view zooms";
    backend->Advance(0.3);
    EXPECT_FALSE(TicketsZoomer::IsAnimation);
    backend->Advance(0.2);
    EXPECT_NEAR(zoomer._tScaleOnly->LocalScale().x, TicketsZoomer::kZoomScale, 1e-4);
    const Vec3 centre = CardCentre(3);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
}

}  // namespace
}  // namespace quibb

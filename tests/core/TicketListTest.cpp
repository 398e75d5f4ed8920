// The ticket list in the whole main scene: its locks, the routing of a touch in the list and the zoom view, and the
// view zoom's framings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "game/GameController.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MaskTexture.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SpriteRenderer.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {
namespace {

using test::RoundRig;

// A ticket with an unlock level of 0 or 1 is open without a tap. Above that the level is checked
// first, so a recorded tap does not open a ticket the player is too low for; once the level is
// reached, the tap decides between TapToUnlock and Open.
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
    // 12.5 thousandths round to the even 12 and 13.5 to the even 14; rounding halves up would give
    // 13 for the first.
    EXPECT_FLOAT_EQ(TicketsMenu::RoundHalfEven3(0.0125), 0.012f);
    EXPECT_FLOAT_EQ(TicketsMenu::RoundHalfEven3(0.0135), 0.014f);
    EXPECT_FLOAT_EQ(TicketsMenu::RoundHalfEven3(-0.1234), -0.123f);
    struct ListCase {
        float sum;
        bool tap;
    };
    // A total movement strictly below 0.2 in either direction is a tap; 0.2 itself is already a
    // move.
    for (const ListCase& c : {ListCase{0, true}, ListCase{0.199f, true}, ListCase{-0.199f, true}, ListCase{0.2f, false},
                              ListCase{-0.2f, false}})
        EXPECT_EQ(TicketsMenu::IsListTap(c.sum), c.tap) << c.sum;
    struct ZoomCase {
        float sum;
        int swipe;
    };
    // Here the limit itself still counts as no swipe: 0.11 gives 0, and beyond it the result is
    // the sign of the movement.
    for (const ZoomCase& c :
         {ZoomCase{0.11f, 0}, ZoomCase{0.111f, 1}, ZoomCase{-0.11f, 0}, ZoomCase{-0.12f, -1}, ZoomCase{0, 0}})
        EXPECT_EQ(TicketsMenu::ZoomSwipe(c.sum), c.swipe) << c.sum;
}

struct TicketListTest : ::testing::Test, RoundRig {
    Camera& Cam() { return *GameController::cam; }
    // The screen point of a world point.
    Vec3 Screen(Vec3 world) {
        // The depth is dropped so that touch points can be offset and compared in the screen
        // plane.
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
        // The finger lifts where it was last held, or at the press point if it never moved.
        const Vec3 end = holds.empty() ? at : holds.back();
        m.OnLeftMouseUp(RayAt(end), game->gameState);
        // A second of game time lets the state change and its animation finish before the caller
        // checks the result.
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
    // The movement limits are in world units but touches are in pixels, so the tests measure how
    // many pixels one world unit covers.
    const float pixelsPerUnit = Screen({1, 0, 0}).x - Screen({0, 0, 0}).x;
    // 0.6 units is well past the 0.2 that still counts as a tap in the list.
    const Vec3 far = card + Vec3{0, 0.6f * pixelsPerUnit, 0};
    // The cases are a plain tap, a tap held still, a drag, and a tap while movementLock is set,
    // which must be dropped although the finger does not move.
    for (const Case& c : {Case{{}, false, true}, Case{{card, card}, false, true}, Case{{far, far, far}, false, false},
                          Case{{card}, true, false}}) {
        TicketsMenu::movementLock = c.lock;
        Touch(card, c.holds);
        // The lock is static, so it is cleared at once; otherwise it would block the following
        // cases and tests.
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
    // The level was changed directly in the record, so the cards' locks have to be worked out
    // again before the touches.
    game->ticketsMenu->RescanLocks();
    game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    backend->Advance(1.0);
    // Row of Fortune (id 2) opens at level 3; Cherry Pop (id 3) at level 2 waits for a tap.
    Touch(Screen(CardCentre(2)), {});
    EXPECT_EQ(game->ticketsMenu->SelectedTicket()->ID(), 2);
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_SCROLL);
    // The early tap must not be remembered; otherwise the card would open by itself at level 3
    // instead of waiting for its tap.
    EXPECT_FALSE(PlayerManager::IsUnlockedByTap(2));
    Touch(Screen(CardCentre(3)), {});
    EXPECT_TRUE(PlayerManager::IsUnlockedByTap(3));
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_SCROLL) << "the unlock tap does not open the card";
    EXPECT_EQ(game->ticketsMenu->LockStateOf(*game->ticketsMenu->GetTicketByID(3)), TicketsMenu::LockState::Open);
}

// The card shows its lock state: a ticket locked by level the white lock; one waiting for a tap the dark lock and
// a star that keeps turning, until the tap unlocks it; an open one none.
TEST_F(TicketListTest, EachCardShowsTheLockOfItsState) {
    Start(100000);
    PlayerManager::Data().currentLevel = 2;
    game->ticketsMenu->RescanLocks();
    game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    backend->Advance(1.0);
    auto shown = [](const SpriteRenderer* r) { return r && r->ActiveInHierarchy() && r->LocalScale().x > 0; };
    struct Case {
        int32_t id;
        bool shade, white, dark;
    };
    // Triple Luck (0) is open; Cherry Pop (3) opens at level 2 and waits for a tap; Row of Fortune (2) at level 3.
    for (const Case& c : {Case{0, false, false, false}, Case{3, true, false, true}, Case{2, true, true, false}}) {
        SCOPED_TRACE(c.id);
        const Ticket::TicketTextUI& t = game->ticketsMenu->GetTicketByID(c.id)->ticketTextUI;
        EXPECT_EQ(shown(t.lockedBg), c.shade);
        EXPECT_EQ(shown(t.lockWhite), c.white);
        EXPECT_EQ(shown(t.lockDark), c.dark);
        EXPECT_EQ(shown(t.lockStar), c.dark) << "the star shows with the dark lock";
    }
    SpriteRenderer& star = *game->ticketsMenu->GetTicketByID(3)->ticketTextUI.lockStar;
    const float angle = star.LocalEulerAngles().z;
    backend->Advance(0.6);
    EXPECT_GT(std::fabs(star.LocalEulerAngles().z - angle), 10) << "the star turns";

    Touch(Screen(CardCentre(3)), {});
    const Ticket::TicketTextUI& unlocked = game->ticketsMenu->GetTicketByID(3)->ticketTextUI;
    EXPECT_FALSE(shown(unlocked.lockedBg));
    EXPECT_FALSE(shown(unlocked.lockDark));
    EXPECT_FALSE(shown(unlocked.lockStar));
}

TEST_F(TicketListTest, AFingerHeldSlightlyLeftInTheZoomViewTurnsTheCarouselInsteadOfBuying) {
    Start(100000);
    const uint64_t coins = PlayerManager::Data().currentMoney.Get();
    const float pixelsPerUnit = Screen({1, 0, 0}).x - Screen({0, 0, 0}).x;
    const Vec3 at = Screen(CardCentre(0));
    // 0.02 units for 6 frames: the running total passes 0.11.
    const Vec3 left = at - Vec3{0.02f * pixelsPerUnit, 0, 0};
    // Each hold adds its distance from the press point, so six holds at one place make 6 * 0.02 =
    // 0.12, just over the swipe limit of 0.11. Five would make 0.10 and still be a tap.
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
    // The ticket is selected before the state changes because the zoom centres on the selected
    // one.
    game->ticketsMenu->SetHighlightedTicketAuto(game->ticketsMenu->GetTicketByID(3));
    game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
    // The flag is up as soon as the state changes, before any frame runs, so there is no gap in
    // which the back key would be accepted.
    EXPECT_TRUE(TicketsZoomer::IsAnimation);
    backend->Advance(0.1);
    game->ReturnOneStateBack();
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM) << "back is ignored while the view zooms";
    backend->Advance(0.3);
    EXPECT_FALSE(TicketsZoomer::IsAnimation);
    // The flag is down after 0.4 s; the extra time lets the view settle before its scale and
    // position are measured.
    backend->Advance(0.2);
    EXPECT_NEAR(zoomer._tScaleOnly->LocalScale().x, TicketsZoomer::kZoomScale, 1e-4);
    const Vec3 centre = CardCentre(3);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
}

// In the zoom view a tap on the card's cover buys it and a tap beside it does not, while the zoom still moves the
// card and after it: the input step keeps the hit plane over the cover as it is drawn.
TEST_F(TicketListTest, TheAreaThatBuysOnATapIsTheZoomedCardsCover) {
    Start(100000);
    auto checkCover = [&](const char* when) {
        SCOPED_TRACE(when);
        game->im->UpdateInputs();  // the frame's input step, before any touch is routed
        const Bounds b = game->ticketsMenu->SelectedTicket()->foregroundImage->GetBounds();
        const Vec3 lo = Screen(b.Min()), hi = Screen(b.Max());
        const Vec3 mid = (lo + hi) * 0.5f;
        struct Probe {
            Vec3 at;
            bool buys;
        };
        constexpr float d = 3;  // pixels inside or outside an edge
        const std::vector<Probe> probes = {{{lo.x + d, mid.y, 0}, true},    {{lo.x - d, mid.y, 0}, false},
                                           {{hi.x - d, mid.y, 0}, true},    {{hi.x + d, mid.y, 0}, false},
                                           {{mid.x, lo.y + d, 0}, true},    {{mid.x, lo.y - d, 0}, false},
                                           {{mid.x, hi.y - d, 0}, true},    {{mid.x, hi.y + d, 0}, false},
                                           {{lo.x + d, hi.y - d, 0}, true}, {{hi.x - d, lo.y + d, 0}, true}};
        for (const Probe& p : probes) {
            RaycastHit hit;
            EXPECT_EQ(Physics::Raycast(RayAt(p.at), 20, TicketsMenu::kHitPlaneMask, hit), p.buys)
                << p.at.x << ", " << p.at.y;
        }
    };
    checkCover("after the zoom");
    // A free ticket from the list, then the paid one again: every frame of their zooms.
    for (int32_t id : {99, 0}) {
        game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        backend->Advance(1.0);
        game->ticketsMenu->SetHighlightedTicketAuto(game->ticketsMenu->GetTicketByID(id));
        game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        for (int frame = 0; frame < 30; ++frame) {
            backend->Step();
            checkCover(("ticket " + std::to_string(id) + ", zoom frame " + std::to_string(frame)).c_str());
        }
    }
    // A tap just inside the cover's right edge buys.
    const Bounds b = game->ticketsMenu->SelectedTicket()->foregroundImage->GetBounds();
    const Vec3 edge = Screen({b.Max().x, b.center.y, b.center.z}) - Vec3{3, 0, 0};
    backend->Tap({edge.x, edge.y});
    backend->Advance(1.0);
    EXPECT_EQ(game->gameState, GameState::GAME_SCRATCH);
}

// A finger on each corner of the card being scratched clears that corner of its cover: the hit plane over the
// cover gives texture coordinates that run right and up across it, and the mask's row 0 is the card's bottom.
TEST_F(TicketListTest, AFingerOnEachCornerOfTheScratchedCardClearsThatCorner) {
    Start(100000);
    game->ui.buyTicketBtn->Click();
    backend->Advance(1.5);
    ASSERT_EQ(game->gameState, GameState::GAME_SCRATCH);
    Ticket& t = *game->ticketsMenu->SelectedTicket();
    const Bounds b = t.foregroundImage->GetBounds();
    const MaskTexture& mask = *game->scratchMask->maskTexture;
    struct Corner {
        float fx, fy;  // the corner as a fraction of the cover, from its bottom left
    };
    const std::vector<Corner> corners = {{0.03f, 0.03f}, {0.97f, 0.03f}, {0.03f, 0.97f}, {0.97f, 0.97f}};
    // The same fractions serve for the world point and the mask pixel. Scaling by the size minus
    // one keeps the index inside the mask.
    auto pixelOf = [&](const Corner& c) {
        return mask.GetPixel(static_cast<int>(c.fx * static_cast<float>(mask.Width() - 1)),
                             static_cast<int>(c.fy * static_cast<float>(mask.Height() - 1)));
    };
    for (size_t i = 0; i < corners.size(); ++i) {
        const Corner& c = corners[i];
        const Vec3 world{b.Min().x + (b.Max().x - b.Min().x) * c.fx, b.Min().y + (b.Max().y - b.Min().y) * c.fy,
                         b.center.z};
        const Vec3 at = Screen(world);
        TicketsMenu& m = *game->ticketsMenu;
        m.OnLeftMouseDown(RayAt(at), at, game->gameState);
        // The engine steps after each hold so that the stroke is worked into the mask before the
        // pixels are read.
        for (int frame = 0; frame < 2; ++frame) {
            m.OnLeftMouse(RayAt(at), at, game->gameState);
            backend->Step();
        }
        m.OnLeftMouseUp(RayAt(at), game->gameState);
        EXPECT_EQ(pixelOf(c), 0) << "corner " << c.fx << ", " << c.fy;
        // Corners before this one are already cleared, so the later ones are checked. A mirrored
        // or swapped axis would clear one of them and fail here.
        for (size_t j = i + 1; j < corners.size(); ++j)
            EXPECT_EQ(pixelOf(corners[j]), 255) << "a corner not touched yet stays covered";
    }
}

// A flick across the cover in one to three frames, started on an even or an odd frame (the mask paints every second
// frame), clears the cover all the way to where the pointer lifts; lifted beyond the card, up to the card's edge.
TEST_F(TicketListTest, AFastFlickIsPaintedUpToWhereThePointerLifts) {
    Start(100000);
    game->ui.buyTicketBtn->Click();
    backend->Advance(1.5);
    ASSERT_EQ(game->gameState, GameState::GAME_SCRATCH);
    ScratchTextureMask& stm = *game->scratchMask;
    const Bounds b = game->ticketsMenu->SelectedTicket()->foregroundImage->GetBounds();
    auto world = [&](float fx, float fy) {
        return Vec3{b.Min().x + (b.Max().x - b.Min().x) * fx, b.Min().y + (b.Max().y - b.Min().y) * fy, b.center.z};
    };
    struct Case {
        int frames;
        bool oddStart;
        float fromX, toX, y;  // as fractions of the cover
    };
    const std::vector<Case> cases = {{1, false, 0.1f, 0.9f, 0.5f},  {1, true, 0.1f, 0.9f, 0.5f},
                                     {2, false, 0.1f, 0.9f, 0.3f},  {2, true, 0.9f, 0.1f, 0.3f},
                                     {3, true, 0.15f, 0.85f, 0.7f}, {2, true, 0.2f, 1.6f, 0.5f},
                                     {1, false, 0.8f, -0.5f, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, odd start " << c.oddStart << ", " << c.fromX << " to "
                                        << c.toX);
        const Vec2 size = game->ticketsMenu->SelectedTicket()->ForegroundBoundsSize();
        stm.CreateMaskTexture(Vec3{size.x, size.y, 0});
        if ((Engine::Get().GetTime().frameCount % 2 == 1) != c.oddStart) backend->Step();  // the press's frame next
        const Vec3 from = Screen(world(c.fromX, c.y)), to = Screen(world(c.toX, c.y));
        backend->Drag({from.x, from.y}, {to.x, to.y}, c.frames);
        const MaskTexture& mask = *stm.maskTexture;
        // Every pixel of the way on the cover is clear, up to where the brush's centre can go (the brush stays on
        // the mask, so its centre keeps half a brush from the mask's edges).
        const float lo = std::max(0.0f, std::min(c.fromX, c.toX)), hi = std::min(1.0f, std::max(c.fromX, c.toX));
        const int half = stm.brushTextureSize.x / 2;
        int covered = 0;
        for (int i = 0; i <= 40; ++i) {
            const float fx = lo + (hi - lo) * static_cast<float>(i) / 40;
            const int x =
                std::clamp(static_cast<int>(fx * static_cast<float>(mask.Width())), half, mask.Width() - half - 1);
            covered += mask.GetPixel(x, static_cast<int>(c.y * static_cast<float>(mask.Height()))) != 0;
        }
        EXPECT_EQ(covered, 0);
    }
}

// After a ticket the panel offers the double-up only for a paid win below the top five levels (in 66 of 100 cases);
// never after a loss, a free ticket or a win at levels 0 to 4.
TEST_F(TicketListTest, TheAfterTicketPanelOffersTheDoubleUpOnlyForLowerPaidWins) {
    Start(100000);
    struct Case {
        int32_t id;
        int32_t level;
        uint64_t prize;
        bool canOffer;
    };
    // The prize alone does not decide: level 9 with 900 may offer the double-up, while level 4
    // with 30000 may not. Level -1 stands for a loss and id 99 is the free ticket.
    for (const Case& c : {Case{0, 5, 3000, true}, Case{0, 9, 900, true}, Case{0, 4, 30000, false},
                          Case{0, 0, 30000000, false}, Case{0, -1, 0, false}, Case{99, 6, 500, false}}) {
        game->ticketsMenu->SetHighlightedTicketAuto(game->ticketsMenu->GetTicketByID(c.id));
        int offered = 0;
        for (int seed = 0; seed < 40; ++seed) {
            // A fixed seed for each round makes the random choice repeatable.
            Random::Seed(static_cast<uint64_t>(seed));
            game->winLevel = c.level;
            game->winValue = c.prize;
            // The panel is hidden first so that buttons from the previous round do not carry over
            // into this one.
            game->HideBottomPanel(nullptr, 0);
            game->ShowBottomPanel(BottomButtonsState::CHECK_WIN_BONUS, nullptr, 0);
            const bool doubleUp = game->ui.getBonusBtn_Narrow->ActiveSelf();
            offered += doubleUp;
            EXPECT_EQ(game->ui.buyTicketBtn_Narrow->ActiveSelf(), doubleUp) << "the narrow buy stands beside it";
            // The wide buy button shows when neither the narrow pair nor the free ticket button
            // takes its place.
            EXPECT_EQ(game->ui.buyTicketBtn->ActiveSelf(), !doubleUp && c.id != 99);
            EXPECT_EQ(game->ui.freeTicketBtn_Bottom->ActiveSelf(), c.id == 99);
            EXPECT_TRUE(game->ui.backBtn->ActiveSelf());
        }
        if (c.canOffer) {
            // At 66 in 100, about 26 of the 40 rounds should offer it. The loose bounds show that
            // the offer comes often but not every time.
            EXPECT_GT(offered, 15) << "level " << c.level;
            EXPECT_LT(offered, 40) << "level " << c.level;
        } else {
            EXPECT_EQ(offered, 0) << "ticket " << c.id << " level " << c.level;
        }
    }
}

// The offer's chance is 66 in 100: over 4,000 seeded after-win panels the share lies within 4.5 standard deviations
// of 0.66 (±3.4 points), a bound that no seed passes by chance and that a chance of 96 or 36 in 100 falls far outside.
TEST_F(TicketListTest, TheDoubleUpIsOfferedAfterSixtySixInAHundredWins) {
    Start(100000);
    game->ticketsMenu->SetHighlightedTicketAuto(game->ticketsMenu->GetTicketByID(0));
    game->winLevel = 5;
    game->winValue = 3000;
    Random::Seed(66);
    const int panels = 4000;
    int offered = 0;
    for (int i = 0; i < panels; ++i) {
        game->HideBottomPanel(nullptr, 0);
        game->ShowBottomPanel(BottomButtonsState::CHECK_WIN_BONUS, nullptr, 0);
        offered += game->ui.getBonusBtn_Narrow->ActiveSelf();
    }
    const double p = 0.66, deviation = std::sqrt(panels * p * (1 - p));
    EXPECT_NEAR(offered, panels * p, 4.5 * deviation) << offered << " of " << panels;
}

}  // namespace
}  // namespace quibb

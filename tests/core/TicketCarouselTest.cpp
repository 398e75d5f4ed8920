// The zoom carousel in the whole main scene: where its cards stand after turns, the pool of look-alike copies, the
// autobuy rule for copies, the random pick's direction and buy, and the coins and the record after each buy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "game/GameController.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ray.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

using test::RoundRig;

// Runs the ticket carousel inside a started scene: a test starts the rig with a sum of coins,
// turns, swipes, taps or rebuilds, then steps the backend's frames until the motion or the buy has
// ended and compares the card list, the pool list and the coins. The helpers send touches through
// the menu's three mouse handlers and find the selected ticket's place in the list. Two tests work
// on plain lists and numbers with no scene. The autobuy flag, the movement lock and the random
// script are static, so they outlast a scene, and the destructor puts the flag and the script back
// even when an assertion ends a test early.
struct TicketCarouselTest : ::testing::Test, RoundRig {
    ~TicketCarouselTest() override {
        GameController::AUTOBUY = false;
        Random::ClearScript();
    }
    TicketsMenu& Menu() { return *game->ticketsMenu; }
    // Each card of the carousel stands at the slot of its place in the list, at the middle or the side scale.
    void ExpectCardsAtTheirSlots() {
        // The sizes must agree first, because the loop uses one index for both lists. The
        // assertion returns from this helper alone; the calling test runs on.
        TicketsMenu& m = Menu();
        ASSERT_EQ(m.ticketsInRotation.size(), m.ticketRotatorPositions.size());
        for (size_t i = 0; i < m.ticketsInRotation.size(); ++i) {
            const Ticket& t = *m.ticketsInRotation[i];
            // The slot's position is relative to its parent, so the parent's own offset is added
            // to compare it with the card's local position. Only x is checked.
            const Vec3 slot = m.ticketRotatorParent->LocalPosition() + m.ticketRotatorPositions[i]->LocalPosition();
            EXPECT_NEAR(t.LocalPosition().x, slot.x, 1e-4f) << "card " << i;
            const float scale = m.rotatorMiddleOriScale.x *
                                (i == static_cast<size_t>(m.rotatorMiddleIdx) ? 1.0f : TicketsMenu::kSideScale);
            EXPECT_NEAR(t.LocalScale().x, scale, 1e-4f) << "card " << i;
        }
    }
    // A press, holds at the given points and the release at the last, as the game controller routes them.
    void Touch(Vec3 at, const std::vector<Vec3>& holds) {
        TicketsMenu& m = Menu();
        Camera& cam = *GameController::cam;
        m.OnLeftMouseDown(cam.ScreenPointToRay(at), at, game->gameState);
        for (Vec3 h : holds) m.OnLeftMouse(cam.ScreenPointToRay(h), h, game->gameState);
        // With no holds the release falls on the press point, which makes the touch a plain tap.
        const Vec3 end = holds.empty() ? at : holds.back();
        m.OnLeftMouseUp(cam.ScreenPointToRay(end), game->gameState);
    }
    Vec3 ScreenOf(const Node& n) {
        Vec3 s = GameController::cam->WorldToScreenPoint(n.WorldPosition());
        // The projected point's z is dropped, so touches built from it differ in x and y alone.
        s.z = 0;
        return s;
    }
    // A selected ticket that is not in the list gives the list's size, for example 5 beside five
    // other cards, so a comparison with a real place then fails.
    size_t PlaceOfSelected() {
        const auto& r = Menu().ticketsInRotation;
        return static_cast<size_t>(std::find(r.begin(), r.end(), &Selected()) - r.begin());
    }
};

TEST(TicketCarouselOrder, ATurnMovesTheFirstCardToTheEndOrTheLastToTheFront) {
    struct Case {
        std::vector<bool> turns;  // true: left
        std::vector<int> order;
    };
    // Six turns on five cards are one full round plus one turn, so they end like a single turn.
    // Opposite turns cancel: left, left, right leaves one left.
    for (const Case& c :
         {Case{{true}, {1, 2, 3, 4, 0}}, Case{{false}, {4, 0, 1, 2, 3}},
          Case{std::vector<bool>(6, true), {1, 2, 3, 4, 0}}, Case{std::vector<bool>(6, false), {4, 0, 1, 2, 3}},
          Case{{true, false}, {0, 1, 2, 3, 4}}, Case{{true, true, false}, {1, 2, 3, 4, 0}}}) {
        std::vector<int> order{0, 1, 2, 3, 4};
        for (bool left : c.turns) TicketsMenu::RotateOrder(order, left);
        EXPECT_EQ(order, c.order) << c.turns.size() << " turns";
    }
    std::vector<int> one{7};
    TicketsMenu::RotateOrder(one, true);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(TicketCarouselOrder, TheRandomPickTurnsLeftBelowFiftyAndRightFromFifty) {
    // 49 and 50 are the two sides of the split, so a comparison that is off by one fails here.
    for (int roll : {0, 49}) EXPECT_TRUE(TicketsMenu::RandomPickTurnsLeft(roll)) << roll;
    for (int roll : {50, 98}) EXPECT_FALSE(TicketsMenu::RandomPickTurnsLeft(roll)) << roll;
}

TEST_F(TicketCarouselTest, TheZoomBuildsFiveSlotsAroundTheSelectedTicketAndTurnsKeepThemInSlotOrder) {
    Start(100000);
    TicketsMenu& m = Menu();
    ASSERT_EQ(m.ticketsInRotation.size(), 5u);
    EXPECT_EQ(PlaceOfSelected(), 2u) << "the selected ticket stands in the middle";
    // The four look-alikes carry the lightweight flag; the real ticket at place 2 does not.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(m.ticketsInRotation[i]->LIGHTWEIGHT_TICKET, i != 2) << i;
    ExpectCardsAtTheirSlots();
    const Vec3 home = Selected().LocalPosition();
    for (int turn = 1; turn <= 6; ++turn) {
        bool done = false;
        // The callback holds a reference to a local of this loop pass, so the turn has to finish
        // within the pass; the advance below sees to that.
        m.RotateTickets(1.0f, true, [&done] { done = true; });
        EXPECT_TRUE(TicketsMenu::movementLock);
        backend->Advance(0.3);
        EXPECT_TRUE(done);
        EXPECT_FALSE(TicketsMenu::movementLock);
        // A left turn lowers the place by one and wraps at 0. The remainder of a negative number
        // is negative in C++, hence the added 5: turn 3 gives -1, then 4. The six turns visit
        // places 1, 0, 4, 3, 2, 1.
        EXPECT_EQ(PlaceOfSelected(), static_cast<size_t>(((2 - turn) % 5 + 5) % 5)) << "turn " << turn;
        ExpectCardsAtTheirSlots();
    }
    EXPECT_EQ(m.SelectedTicket(), &Selected()) << "a turn never changes the selected ticket";
    // After six turns the ticket stands at place 1, off the middle. The check follows with no
    // frame between, so the take-down must move it at once.
    m.DestroyTicketsRotator();
    EXPECT_NEAR(Selected().LocalPosition().x, home.x, 1e-4f) << "the take-down puts the ticket back in the middle";
}

TEST_F(TicketCarouselTest, ASwipeInTheZoomTurnsTheCarouselAndATapAfterItBuysTheSelectedTicket) {
    Start(10000);
    TicketsMenu& m = Menu();
    Ticket& selected = Selected();
    const Vec3 centre = ScreenOf(selected);
    // The screen distance between two points one world unit apart turns lengths in units into
    // pixels, whatever the camera's size.
    const float pixelsPerUnit =
        GameController::cam->WorldToScreenPoint({1, 0, 0}).x - GameController::cam->WorldToScreenPoint({0, 0, 0}).x;
    // The finger goes left: the carousel turns left, and the card right of the middle comes in.
    Ticket* comingIn = m.ticketsInRotation[3];
    // The offsets from the press point add up over the holds: 0.1 and 0.2 units make 0.3 to the
    // left, well past the 0.11 that separates a tap from a swipe.
    Touch(centre, {centre - Vec3{0.1f * pixelsPerUnit, 0, 0}, centre - Vec3{0.2f * pixelsPerUnit, 0, 0}});
    backend->Advance(0.4);
    EXPECT_EQ(m.ticketsInRotation[2], comingIn);
    EXPECT_EQ(PlaceOfSelected(), 1u);
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM) << "a swipe never buys";
    // A tap on the middle card buys the selected ticket, which goes back to the middle.
    Touch(centre, {});
    backend->Advance(1.0);
    EXPECT_EQ(game->gameState, GameState::GAME_SCRATCH);
    EXPECT_EQ(m.SelectedTicket(), &selected);
    // The ticket costs 3000, so 10000 becomes 7000, in the record in memory and in the store
    // alike.
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), 7000u);
    EXPECT_EQ(StoredCoins(), 7000u);
    EXPECT_TRUE(m.ticketsInRotation.empty());
}

TEST_F(TicketCarouselTest, AReleaseDuringATurnStartsTheNextTurnFromWhereTheCardsAreGoing) {
    Start(100000);
    TicketsMenu& m = Menu();
    m.RotateTickets(1.0f, true);
    backend->StepFrames(3);
    // This turn begins three frames into the first one. Both must count, taking the selected
    // ticket from place 2 to 1 to 0, and the cards must still end exactly on their slots rather
    // than be offset by the interrupted motion.
    m.RotateTickets(1.0f, true);
    backend->StepFrames(5);
    EXPECT_TRUE(TicketsMenu::movementLock) << "the second turn still runs";
    backend->Advance(0.4);
    EXPECT_FALSE(TicketsMenu::movementLock);
    EXPECT_EQ(PlaceOfSelected(), 0u);
    ExpectCardsAtTheirSlots();
}

TEST_F(TicketCarouselTest, ThePoolGetsEveryCopyBackOnceWhateverTheTakeDownsAndRebuilds) {
    Start(100000);
    TicketsMenu& m = Menu();
    // A set drops repeated pointers, so a count equal to the list's size shows that no copy is
    // listed twice.
    auto distinct = [](const std::vector<Ticket*>& v) { return std::set<Ticket*>(v.begin(), v.end()).size(); };
    EXPECT_TRUE(m.lightWeightTickets.empty()) << "the four copies stand in the carousel";
    m.DestroyTicketsRotator();
    backend->StepFrames(3);
    m.DestroyTicketsRotator();  // a second take-down while the copies shrink
    backend->Advance(0.5);
    EXPECT_EQ(m.lightWeightTickets.size(), 4u);
    EXPECT_EQ(distinct(m.lightWeightTickets), 4u) << "no copy is pooled twice";
    EXPECT_TRUE(m.ticketsInRotation.empty());
    for (Ticket* t : m.lightWeightTickets) EXPECT_EQ(t->LocalScale().x, 0.0f);

    // A rebuild while the copies are still on their way back takes them at once.
    m.CreateTicketsRotator(TicketsMenu::kListCardScale, nullptr, false);
    m.DestroyTicketsRotator();
    backend->StepFrames(2);
    // Two frames after the take-down the copies are still shrinking. The rebuild has to claim them
    // and cancel their pending returns; the 0.8 s below is long enough for a stray return to show.
    m.CreateTicketsRotator(TicketsMenu::kListCardScale, nullptr, false);
    EXPECT_EQ(m.ticketsInRotation.size(), 5u);
    EXPECT_EQ(distinct(m.ticketsInRotation), 5u);
    EXPECT_TRUE(m.lightWeightTickets.empty());
    backend->Advance(0.8);
    EXPECT_EQ(m.ticketsInRotation.size(), 5u) << "no late return takes a copy out of the new carousel";
    ExpectCardsAtTheirSlots();

    // Taking from an empty pool frees the carousel's first copy.
    Ticket* firstCopy = m.ticketsInRotation[0];
    EXPECT_EQ(m.GetLightweightFromPool(), firstCopy);
    EXPECT_EQ(m.ticketsInRotation.size(), 4u);
    // The result tells whether the card was still in the carousel. The copy goes into the pool
    // even when the answer is false, as the next count shows.
    EXPECT_TRUE(m.PutLightweightToPool(*firstCopy) == false) << "it had already left the carousel";
    EXPECT_EQ(m.lightWeightTickets.size(), 1u);
}

TEST_F(TicketCarouselTest, AnEmptyPoolLeavesTheTicketAloneAndTurnsStillComplete) {
    Start(100000);
    TicketsMenu& m = Menu();
    m.DestroyTicketsRotator();
    backend->Advance(0.5);
    // The pool holds plain pointers, so clearing it destroys no ticket. The list is kept here and
    // put back at the end of the test.
    const std::vector<Ticket*> pool = m.lightWeightTickets;
    m.lightWeightTickets.clear();
    m.CreateTicketsRotator(TicketsMenu::kListCardScale, nullptr, false);
    EXPECT_EQ(m.ticketsInRotation, std::vector<Ticket*>{&Selected()});
    // The selected ticket is the only card left, and it must never be handed out as a copy.
    EXPECT_EQ(m.GetLightweightFromPool(), nullptr);
    bool done = false;
    const Vec3 before = Selected().LocalPosition();
    m.RotateTickets(1.0f, false, [&done] { done = true; });
    backend->Advance(0.3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(TicketsMenu::movementLock);
    EXPECT_EQ(Selected().LocalPosition().x, before.x);
    m.DestroyTicketsRotator();
    m.ticketsInRotation.clear();
    m.RotateTickets(1.0f, true);  // an empty carousel
    backend->Advance(0.3);
    // With no card to move, the turn still has to release the lock, because a touch made while it
    // is set is not taken as a tap in the list.
    EXPECT_FALSE(TicketsMenu::movementLock);
    m.lightWeightTickets = pool;
}

TEST_F(TicketCarouselTest, WithAutobuyOnlyTheWayBackFromAScratchedTicketBringsCopies) {
    Start(100000);
    TicketsMenu& m = Menu();
    GameController::AUTOBUY = true;
    // The last argument says that the view is entered from the list. The carousel built by the
    // start is still standing, so the call must also clear it.
    m.CreateTicketsRotator(TicketsMenu::kListCardScale, nullptr, true);
    EXPECT_TRUE(m.ticketsInRotation.empty()) << "from the list: no copies";
    m.RotateTickets(1.0f, true);
    backend->Advance(0.3);
    EXPECT_FALSE(TicketsMenu::movementLock) << "a turn of the empty carousel still ends";
    m.CreateTicketsRotator(TicketsMenu::kListCardScale, nullptr, false);
    EXPECT_EQ(m.ticketsInRotation.size(), 5u) << "back from a scratched ticket: the copies";
}

TEST_F(TicketCarouselTest, TheRandomPickTurnsSixTimesOneWayAndLeavesTheLocksToTheBuy) {
    struct Case {
        double roll;
        size_t place;  // of the selected ticket after six turns
    };
    // Six turns left bring the middle card (place 2) to place 1, six right to place 3.
    for (const Case& c : {Case{49, 1}, Case{50, 3}}) {
        SCOPED_TRACE(c.roll);
        // Each roll gets its own scene and its own 10000 coins; the fixture's inherited rig is not
        // started in this test.
        RoundRig rig;
        rig.Start(10000);
        GameController& g = *rig.game;
        TicketsMenu& m = *g.ticketsMenu;
        Ticket& selected = rig.Selected();
        // The roll is scripted before the click, because the click draws it.
        Random::Script({c.roll});
        ASSERT_NE(m.ui.randomTicketBtn, nullptr);
        m.ui.randomTicketBtn->Click();
        EXPECT_TRUE(InputManager::BLOCK_INPUT);
        EXPECT_FALSE(m.ui.randomTicketBtn->Interactable());
        // Six turns take 60 frames, and two more let the last one settle without reaching the buy.
        rig.backend->StepFrames(62);  // six turns of 10 frames each
        const auto& r = m.ticketsInRotation;
        // Searched by hand, since the fixture's helper looks at the fixture's own scene, not at
        // this local rig.
        const size_t place = static_cast<size_t>(std::find(r.begin(), r.end(), &selected) - r.begin());
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(g.gameState, GameState::MENU_TICKETS_ZOOM) << "the buy waits 0.2 s after the last turn";
        EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), 10000u);
        // These 14 frames cover the 0.2 s wait before the buy.
        rig.backend->StepFrames(14);
        EXPECT_EQ(g.gameState, GameState::GAME_SCRATCH);
        EXPECT_EQ(m.SelectedTicket(), &selected);
        EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), 7000u);
        EXPECT_EQ(rig.StoredCoins(), 7000u) << "the store agrees with the record";
        EXPECT_TRUE(InputManager::BLOCK_INPUT) << "the buy keeps its locks for the mask wait";
        rig.backend->Advance(1.0);
        EXPECT_FALSE(InputManager::BLOCK_INPUT) << "the scratch state lifts them";
    }
}

TEST_F(TicketCarouselTest, ARandomPickThatCannotBuyLeavesTheZoomUsable) {
    Start(3000);
    TicketsMenu& m = Menu();
    // Below the price of 3000, so the buy at the end of the turns is refused.
    PlayerManager::Data().currentMoney = 100;  // spent meanwhile
    m.RandomTicketRotator();
    backend->Advance(1.5);
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM);
    // No scratch state follows to lift the locks, so the refused pick has to release them itself.
    EXPECT_FALSE(InputManager::BLOCK_INPUT);
    EXPECT_FALSE(GameController::BlockUI());
}

TEST_F(TicketCarouselTest, TheAutobuySwitchBuysAListTicketAtOnceAndTheRecordAgreesAfterEachBuy) {
    Start(10000);
    TicketsMenu& m = Menu();
    game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
    backend->Advance(1.0);
    ASSERT_NE(m.ui.autobuyToggle, nullptr);
    m.ui.autobuyToggle->Click();
    EXPECT_TRUE(GameController::AUTOBUY);
    backend->Advance(0.5);
    for (size_t s = 0; s < 3; ++s) {
        EXPECT_FALSE(m.ui.freeTicketsNormalCaptions[s]->ActiveSelf());
        EXPECT_TRUE(m.ui.freeTicketsAutobuyCaptions[s]->ActiveSelf());
    }
    uint64_t coins = 10000;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // With autobuy on, one tap in the list leads to the scratch state without a second tap in
        // the zoom view. The card's screen point is computed anew in each round.
        Touch(ScreenOf(*m.GetTicketByID(0)), {});
        backend->Advance(1.2);
        ASSERT_EQ(game->gameState, GameState::GAME_SCRATCH);
        // The second round starts from the sum read back after the first. Even without a prize
        // that is 7000, enough for another ticket.
        coins -= 3000;
        EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), coins);
        EXPECT_EQ(StoredCoins(), coins);
        game->ui.checkWinBtn->Click();
        FinishResult();
        FinishLevelUp();
        // The prize is not fixed, so the expected sum is read from the record and the store is
        // checked against it.
        coins = PlayerManager::Data().currentMoney.Get();
        EXPECT_EQ(StoredCoins(), coins) << "the prize is in the store too";
        game->ReturnOneStateBack();
        backend->Advance(1.0);
        ASSERT_EQ(game->gameState, GameState::MENU_TICKETS_ZOOM);
        EXPECT_EQ(m.ticketsInRotation.size(), 5u) << "back from a scratched ticket the carousel has its copies";
        // The way back has two steps: from the scratched ticket to the zoom view, then to the
        // list, where the next round taps.
        game->ReturnOneStateBack();
        backend->Advance(1.0);
        ASSERT_EQ(game->gameState, GameState::MENU_TICKETS_SCROLL);
    }
    m.ui.autobuyToggle->Click();
    EXPECT_FALSE(GameController::AUTOBUY);
}

}  // namespace
}  // namespace quibb

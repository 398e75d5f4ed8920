// The bottom panel's stack of earlier states, the overlays that replace one another over the current state, the
// back key's order of rules, in the whole main scene.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/CancelGameDialog.h"
#include "core/InputManager.h"
#include "core/RateDialog.h"
#include "core/StorageFullDialog.h"
#include "game/GameController.h"
#include "meta/DailyMissionsUI.h"
#include "meta/GameSettingsUI.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankPopupUI.h"
#include "meta/Tutorial.h"
#include "minigames/bingo/BingoController.h"
#include "minigames/pyramid/PyramidController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "support/MainSceneRig.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {
namespace {

using B = BottomButtonsState;

// The rig drives the whole main scene: a test changes the game through its own calls, lets time
// pass with backend->Advance, then reads buttonsState, buttonStateQ_ and the scene's nodes. It
// knows nothing of gtest's fixture class, so BottomPanelTest can mix it into a fixture, while the
// back-key test builds a fresh one for each row of its table. State and stack change at the moment
// of a call, but slides and closing pages need the clock to advance before they can be checked.
struct PanelRig : test::RoundRig {
    // A returning player on the main menu, the panel hidden and its stack empty.
    void StartOnMainMenu() {
        // Start ends in the zoom on a ticket, as the back-key test relies on too, so the main menu
        // has to be entered explicitly.
        Start(100000);
        game->SetGameState(GameState::MENU_MAIN, true, false);
        backend->Advance(1.0);
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_EQ(game->gameState, GameState::MENU_MAIN);
        ASSERT_EQ(game->buttonsState, B::HIDDEN);
        // The stacks expected by the tests count on this empty start: the first panel shown then
        // pushes HIDDEN as the bottom entry.
        ASSERT_TRUE(game->buttonStateQ_.empty());
    }
    void OpenList() {
        // Called after StartOnMainMenu, this leaves one entry on the stack, the HIDDEN that the
        // list's panel replaced.
        game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        backend->Advance(1.0);
        ASSERT_EQ(game->buttonsState, B::MENU_TICKETS_SCROLL);
    }
    // Reads the engine's request flag, so a test can carry on after the game has asked to quit.
    bool Quit() { return backend->GetEngine().QuitRequested(); }
};

struct BottomPanelTest : ::testing::Test, PanelRig {};

// Both buy buttons show the zoomed ticket's price, with thousands separators, under their caption.
TEST_F(BottomPanelTest, TheBuyButtonsShowTheZoomedTicketsPrice) {
    Start(100000);
    TicketsMenuUI& ui = game->ticketsMenu->ui;
    // The labels are dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(ui.buyTicketWidePriceTxt, nullptr);
    ASSERT_NE(ui.buyTicketNarrowPriceTxt, nullptr);
    EXPECT_EQ(ui.buyTicketWidePriceTxt->Parent(), game->ui.buyTicketBtn);
    EXPECT_EQ(ui.buyTicketNarrowPriceTxt->Parent(), game->ui.buyTicketBtn_Narrow);
    struct Case {
        int32_t id;
        const char* price;
    };
    // The prices cover a comma after one digit and after three, for example "3,000" for id 0 and
    // "500,000" for id 15.
    for (const Case& c : {Case{0, "3,000"}, Case{3, "5,000"}, Case{15, "500,000"}}) {
        game->ticketsMenu->SetHighlightedTicketAuto(game->ticketsMenu->GetTicketByID(c.id));
        // After the first case the game is still in the zoom, so each pass goes back to the list
        // and enters the zoom anew with the new ticket highlighted.
        game->SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        backend->Advance(1.0);
        // Just the wide button has to be on screen; the narrow one's label must carry the price
        // all the same.
        EXPECT_TRUE(game->ui.buyTicketBtn->ActiveInHierarchy());
        EXPECT_EQ(ui.buyTicketWidePriceTxt->Text(), c.price);
        EXPECT_EQ(ui.buyTicketNarrowPriceTxt->Text(), c.price);
    }
}

// What gets pushed is the panel being replaced, not the one being shown. Showing BUY_TICKET over
// SETTINGS_INDICATOR pushes SETTINGS_INDICATOR, although BUY_TICKET is on top at that moment;
// GET_FREE_TICKET then pushes BUY_TICKET, which so stands on the stack twice. CHECK_WIN never gets
// there, because it is replaced by HIDDEN.
TEST_F(BottomPanelTest, EachShowPushesThePanelStateItReplacesByTheStackRule) {
    StartOnMainMenu();
    // One call of ShowBottomPanel with the panel state and the whole stack expected after it,
    // bottom entry first and top last.
    struct Step {
        B show;
        B now;
        std::vector<B> stack;
    };
    // The steps run on one game without a reset, so each expected stack builds on the step before;
    // a step inserted or moved changes all that follow.
    const std::vector<Step> steps = {
        // An empty stack takes whatever was shown, HIDDEN included.
        {B::MENU_TICKETS_SCROLL, B::MENU_TICKETS_SCROLL, {B::HIDDEN}},
        // The state already shown slides in and changes nothing.
        {B::MENU_TICKETS_SCROLL, B::MENU_TICKETS_SCROLL, {B::HIDDEN}},
        {B::BUY_TICKET, B::BUY_TICKET, {B::HIDDEN, B::MENU_TICKETS_SCROLL}},
        {B::CHECK_WIN, B::CHECK_WIN, {B::HIDDEN, B::MENU_TICKETS_SCROLL, B::BUY_TICKET}},
        // HIDDEN through the show hides the panel and pushes nothing.
        {B::HIDDEN, B::HIDDEN, {B::HIDDEN, B::MENU_TICKETS_SCROLL, B::BUY_TICKET}},
        // A state shown from HIDDEN onto a non-empty stack pushes nothing.
        {B::SETTINGS_INDICATOR, B::SETTINGS_INDICATOR, {B::HIDDEN, B::MENU_TICKETS_SCROLL, B::BUY_TICKET}},
        // A state equal to the top is not pushed again.
        {B::BUY_TICKET, B::BUY_TICKET, {B::HIDDEN, B::MENU_TICKETS_SCROLL, B::BUY_TICKET, B::SETTINGS_INDICATOR}},
        {B::GET_FREE_TICKET,
         B::GET_FREE_TICKET,
         {B::HIDDEN, B::MENU_TICKETS_SCROLL, B::BUY_TICKET, B::SETTINGS_INDICATOR, B::BUY_TICKET}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // No time passes between the steps: state and stack must be right as soon as the call
        // returns, whatever the slides are still doing.
        game->ShowBottomPanel(steps[i].show);
        EXPECT_EQ(game->buttonsState, steps[i].now);
        EXPECT_EQ(game->buttonStateQ_, steps[i].stack);
    }
    // The nodes are read only after the slides have had time to finish, and then only the last
    // panel's buttons may be on.
    backend->Advance(0.5);
    EXPECT_TRUE(game->ui.freeTicketBtn_Bottom->ActiveSelf());
    EXPECT_TRUE(game->ui.backBtn->ActiveSelf());
    EXPECT_FALSE(game->ui.buyTicketBtn->ActiveSelf());
    EXPECT_FALSE(game->ui.settingsIndicator_Bottom->ActiveSelf());
    // Reading the previous state pops it.
    EXPECT_EQ(game->previousButtonsState(), B::BUY_TICKET);
    // Of the five entries, the upper BUY_TICKET is gone and SETTINGS_INDICATOR is now on top.
    EXPECT_EQ(game->buttonStateQ_.size(), 4u);
}

// Compare the next test: from the list the same two calls, piggy bank then settings, do end with
// settings open. The difference is the popped state, HIDDEN here and MENU_TICKETS_SCROLL there.
TEST_F(BottomPanelTest, OverlaysOpenedFromTheMainMenuPopHiddenAndTheNextOverlayNeverOpens) {
    StartOnMainMenu();
    game->ShowDailyMissions();
    EXPECT_TRUE(game->dailyMissionsUI->IsVisible());
    EXPECT_EQ(game->buttonsState, B::MENU_DAILY_MISSIONS);
    // The stack was empty, so even HIDDEN was pushed when the missions' panel came up.
    EXPECT_EQ(game->buttonStateQ_, std::vector<B>{B::HIDDEN});
    backend->Advance(0.5);
    // Back closes the missions and pops HIDDEN: the panel stays hidden.
    game->ReturnOneStateBack();
    backend->Advance(0.5);
    EXPECT_FALSE(game->dailyMissionsUI->IsVisible());
    EXPECT_EQ(game->buttonsState, B::HIDDEN);
    EXPECT_TRUE(game->buttonStateQ_.empty());
    EXPECT_FALSE(InputManager::BLOCK_INPUT);

    // The piggy-bank page, then settings: the page closes, HIDDEN is popped and settings do not open.
    game->ShowPiggyBankPopup();
    backend->Advance(0.5);
    // The page is still open, so this call first has to close it, which pops HIDDEN.
    game->ShowSettings();
    backend->Advance(1.0);
    EXPECT_FALSE(game->piggyBankPopupUI->IsVisible());
    EXPECT_FALSE(game->settingsUI->IsVisible());
    EXPECT_EQ(game->buttonsState, B::HIDDEN);
}

// The clock is advanced in small steps to catch the order of a replacement: the old page closes,
// the list's panel returns, and only then does the new overlay open.
TEST_F(BottomPanelTest, InTheListOneOverlayReplacesAnotherAndBackRestoresTheListsPanel) {
    StartOnMainMenu();
    OpenList();
    game->ShowPiggyBankPopup();
    backend->Advance(0.5);
    EXPECT_EQ(game->buttonsState, B::MENU_PIGGY_BANK);
    // HIDDEN comes from opening the list, MENU_TICKETS_SCROLL from the page replacing the list's
    // panel.
    EXPECT_EQ(game->buttonStateQ_, (std::vector<B>{B::HIDDEN, B::MENU_TICKETS_SCROLL}));

    game->ShowSettings();
    // The page takes 0.31 s and its 0.05 s to close; settings wait for the panel to come back.
    backend->Advance(0.3);
    EXPECT_FALSE(game->settingsUI->IsVisible());
    EXPECT_EQ(game->buttonsState, B::MENU_PIGGY_BANK);
    // Now 0.4 s after the call, just past the 0.36 s the page needs, but too early for settings.
    backend->Advance(0.1);
    EXPECT_FALSE(game->piggyBankPopupUI->IsVisible());
    EXPECT_EQ(game->buttonsState, B::MENU_TICKETS_SCROLL) << "the list's panel slides back first";
    EXPECT_FALSE(game->settingsUI->IsVisible());
    backend->Advance(0.3);
    EXPECT_TRUE(game->settingsUI->IsVisible());
    EXPECT_EQ(game->buttonsState, B::SETTINGS_INDICATOR);
    EXPECT_TRUE(game->ui.settingsIndicator_Bottom->ActiveSelf());
    // The same two entries as before, yet not untouched: MENU_TICKETS_SCROLL was popped when the
    // page closed and pushed again when the settings' panel replaced it.
    EXPECT_EQ(game->buttonStateQ_, (std::vector<B>{B::HIDDEN, B::MENU_TICKETS_SCROLL}));

    // An overlay already open ignores a second show.
    game->ShowSettings();
    EXPECT_EQ(game->buttonStateQ_.size(), 2u);

    // Back pops MENU_TICKETS_SCROLL and shows it again, which leaves only HIDDEN below.
    game->ReturnOneStateBack();
    backend->Advance(0.5);
    EXPECT_FALSE(game->settingsUI->IsVisible());
    EXPECT_EQ(game->buttonsState, B::MENU_TICKETS_SCROLL);
    EXPECT_EQ(game->gameState, GameState::MENU_TICKETS_SCROLL) << "overlays never change the game state";
    EXPECT_TRUE(game->ui.ticketListAutobuy_Bottom->ActiveSelf());
}

// A plain TEST, not a fixture, because each row needs a game of its own: a row leaves dialogs
// open, flags set or the state changed.
TEST(BottomPanel, TheBackKeyAppliesTheFirstRuleThatMatches) {
    using Check = std::function<void(PanelRig&)>;
    // A row brings a new game to the state in from, runs arrange to set up the rule under test,
    // presses back once and compares the result.
    struct Case {
        const char* name;
        GameState from;
        std::function<void(PanelRig&)> arrange;
        GameState expected;
        B panel;  // the panel state afterwards, or NULL_ when it does not matter
        // Optional: an empty function converts to false and is skipped by the loop.
        Check also = {};
    };
    // Returns its argument unchanged; it only marks the rows in which the press must not change
    // the game state.
    const auto stays = [](GameState s) { return s; };
    // The groups follow the order in which the rules win. Several rows set static flags, which
    // belong to no single game, and the loop does not reset them, so later rows rely on these
    // being cleared by the time the next rig has started.
    const std::vector<Case> cases = {
        // Locks: the key does nothing.
        {"a zoom animating", GameState::MENU_TICKETS_ZOOM, [](auto&) { TicketsZoomer::IsAnimation = true; },
         stays(GameState::MENU_TICKETS_ZOOM), B::NULL_},
        {"a level-up playing", GameState::GAME_SCRATCH, [](auto&) { GameController::LEVEL_UP = true; },
         stays(GameState::GAME_SCRATCH), B::NULL_},
        {"the first-run tutorial", GameState::MENU_TICKETS_ZOOM, [](auto&) { Tutorial::TUTORIAL_IN_PROGRESS = true; },
         stays(GameState::MENU_TICKETS_ZOOM), B::NULL_},
        {"the slot machine's tutorial", GameState::MENU_TICKETS_ZOOM,
         [](auto& r) { r.game->tutorial->stageID_Slot = 2; }, stays(GameState::MENU_TICKETS_ZOOM), B::NULL_},
        {"a tutorial's overlay", GameState::MENU_TICKETS_ZOOM,
         [](auto& r) {
             // Inside a generic lambda the type of r is a template parameter, so the compiler
             // needs the word template before AddChild<Node>.
             Node& canvas = r.game->tutorial->GetNode().template AddChild<Node>("TutorialCanvas");
             canvas.AddCanvas().SetEnabled(true);
             // The tutorial must point to this canvas, as the enabled overlay is what locks the
             // key here.
             r.game->tutorial->canvas = &canvas;
         },
         stays(GameState::MENU_TICKETS_ZOOM), B::NULL_},
        {"the UI blocked", GameState::MENU_TICKETS_ZOOM, [](auto&) { GameController::SetBlockUI(true); },
         stays(GameState::MENU_TICKETS_ZOOM), B::NULL_},
        {"an ad loading", GameState::MENU_TICKETS_ZOOM,
         [](auto& r) { r.game->ui.adLoader->AddCanvas().SetEnabled(true); }, stays(GameState::MENU_TICKETS_ZOOM),
         B::NULL_},
        {"the storage-full dialog", GameState::MENU_TICKETS_ZOOM, [](auto& r) { r.game->storageFullUI->Show(); },
         stays(GameState::MENU_TICKETS_ZOOM), B::NULL_},
        {"the rating prompt", GameState::MENU_TICKETS_ZOOM, [](auto& r) { r.game->rateDialog->Show(); },
         stays(GameState::MENU_TICKETS_ZOOM), B::NULL_, [](auto& r) { EXPECT_TRUE(r.game->rateDialog->IsVisible()); }},
        // The tutorial's VIP cards step: back to the main menu, on to the next stage.
        {"the tutorial's VIP cards step", GameState::MENU_TICKETS_ZOOM,
         [](auto& r) {
             Tutorial::TUTORIAL_IN_PROGRESS = true;
             // An exception to the lock above: the running tutorial alone blocks the key, but at
             // this stage the press goes through and moves the tutorial on.
             r.game->tutorial->stageID = 13;
         },
         GameState::MENU_MAIN, B::NULL_,
         [](auto& r) { EXPECT_EQ(r.game->tutorial->Stage(), TutorialStage::BackOnTheMainMenu); }},
        // Screens over the game close, nearest first; the state stays.
        {"the cancel dialog", GameState::MENU_TICKETS_ZOOM,
         [](auto& r) {
             r.game->cancelUI->Show(true);
             // Two screens are open at once, so that a single press can show which of them is
             // nearer.
             r.game->ShowPiggyBankPopup();
         },
         stays(GameState::MENU_TICKETS_ZOOM), B::NULL_,
         [](auto& r) {
             EXPECT_FALSE(r.game->cancelUI->IsVisible());
             EXPECT_TRUE(r.game->piggyBankPopupUI->IsVisible()) << "only the nearest screen closes";
         }},
        {"the big-win screen", GameState::MENU_TICKETS_ZOOM,
         [](auto& r) { r.game->resultScreen->ShowResultTickets(5000, 0, 9); }, stays(GameState::MENU_TICKETS_ZOOM),
         B::NULL_, [](auto& r) { EXPECT_TRUE(r.game->resultScreen->IsShown()) << "the first press skips the climb"; }},
        {"the piggy-bank page", GameState::MENU_TICKETS_ZOOM, [](auto& r) { r.game->ShowPiggyBankPopup(); },
         stays(GameState::MENU_TICKETS_ZOOM), B::BUY_TICKET,
         [](auto& r) { EXPECT_FALSE(r.game->piggyBankPopupUI->IsVisible()); }},
        {"the settings over the list", GameState::MENU_TICKETS_SCROLL, [](auto& r) { r.game->ShowSettings(); },
         stays(GameState::MENU_TICKETS_SCROLL), B::MENU_TICKETS_SCROLL,
         [](auto& r) { EXPECT_FALSE(r.game->settingsUI->IsVisible()); }},
        {"the daily missions over the list", GameState::MENU_TICKETS_SCROLL,
         [](auto& r) { r.game->ShowDailyMissions(); }, stays(GameState::MENU_TICKETS_SCROLL), B::MENU_TICKETS_SCROLL,
         [](auto& r) { EXPECT_FALSE(r.game->dailyMissionsUI->IsVisible()); }},
        // One game state back.
        {"the round", GameState::GAME_SCRATCH, [](auto&) {}, GameState::MENU_TICKETS_ZOOM, B::BUY_TICKET},
        {"the zoom", GameState::MENU_TICKETS_ZOOM, [](auto&) {}, GameState::MENU_TICKETS_SCROLL,
         B::MENU_TICKETS_SCROLL},
        {"the list", GameState::MENU_TICKETS_SCROLL, [](auto&) {}, GameState::MENU_MAIN, B::HIDDEN},
        {"the Versus round", GameState::GAME_SCRATCH_VERSUS, [](auto&) {}, GameState::MENU_TICKETS_SCROLL,
         B::MENU_TICKETS_SCROLL},
        {"the statistics", GameState::TICKET_DETAIL, [](auto&) {}, GameState::MENU_MAIN, B::HIDDEN},
        {"Bingo between games", GameState::BINGO, [](auto&) {}, GameState::MENU_MAIN, B::NULL_},
        {"Bingo while a game runs", GameState::BINGO, [](auto&) { BingoController::IS_PLAYING = true; },
         stays(GameState::BINGO), B::NULL_, [](auto& r) { EXPECT_TRUE(r.game->cancelUI->IsVisible()); }},
        {"Bingo's sub-menu while a game runs", GameState::BINGO,
         [](auto&) {
             BingoController::IS_PLAYING = true;
             // The visible sub-menu outranks the running game: with IS_PLAYING alone, as in the
             // row above, the press opens the cancel dialog instead.
             BingoController::submenuVisible = true;
         },
         GameState::MENU_MAIN, B::NULL_, [](auto& r) { EXPECT_FALSE(r.game->cancelUI->IsVisible()); }},
        {"the Pyramid's start", GameState::PYRAMID, [](auto&) {}, GameState::MENU_MAIN, B::NULL_},
        {"a Pyramid climb", GameState::PYRAMID_SCRATCH, [](auto&) {}, stays(GameState::PYRAMID_SCRATCH), B::NULL_,
         [](auto& r) { EXPECT_TRUE(r.game->cancelUI->IsVisible()); }},
        {"the Pyramid's symbol pick", GameState::PYRAMID_SELECT_SYMBOL, [](auto&) {},
         stays(GameState::PYRAMID_SELECT_SYMBOL), B::NULL_,
         [](auto& r) { EXPECT_TRUE(r.game->cancelUI->IsVisible()); }},
        {"a Pyramid climb's result", GameState::PYRAMID_SCRATCH,
         [](auto&) { PyramidController::submenuVisible = true; }, GameState::MENU_MAIN, B::NULL_,
         [](auto& r) { EXPECT_FALSE(r.game->cancelUI->IsVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRig t;
        t.Start(100000);
        if (c.from == GameState::GAME_SCRATCH) {
            // The round is entered as a player would, by buying the ticket that Start left in the
            // zoom.
            t.game->ui.buyTicketBtn->Click();
        } else if (c.from != GameState::MENU_TICKETS_ZOOM) {
            // Other states are entered by way of the main menu; the list is entered straight from
            // the zoom.
            if (c.from != GameState::MENU_TICKETS_SCROLL) t.game->SetGameState(GameState::MENU_MAIN, true, false);
            t.game->SetGameState(c.from, true, false);
        }
        t.backend->Advance(1.0);
        // If a start state is not reached, the whole test ends here and the remaining rows do not
        // run; the EXPECTs below let them continue.
        ASSERT_EQ(t.game->gameState, c.from);
        c.arrange(t);
        // Gives screens opened by arrange time to come up before the key is pressed.
        t.backend->Advance(0.5);
        t.game->ReturnOneStateBack();
        t.backend->Advance(1.5);
        EXPECT_EQ(t.game->gameState, c.expected);
        // NULL_ is the table's mark for "not checked", not a panel state expected from the game.
        if (c.panel != B::NULL_) {
            EXPECT_EQ(t.game->buttonsState, c.panel);
        }
        if (c.also) c.also(t);
        // Even rows that end on the main menu have used their one press to get there, so none may
        // ask the engine to quit.
        EXPECT_FALSE(t.Quit());
    }
}

TEST_F(BottomPanelTest, OnTheMainMenuTheFirstBackAsksAndASecondWithinTheWindowQuits) {
    StartOnMainMenu();
    game->ReturnOneStateBack();
    backend->Advance(1.0);
    EXPECT_FALSE(Quit()) << "the first press only asks";
    backend->Advance(1.0);
    // Two seconds after the first press the window has run out, so this press counts as a first
    // one again and opens a new window.
    game->ReturnOneStateBack();
    EXPECT_FALSE(Quit()) << "1.55 s after the prompt the next press asks again";
    backend->Advance(0.5);
    // Only 0.5 s after the last prompt, well inside the 1.55 s window.
    game->ReturnOneStateBack();
    EXPECT_TRUE(Quit());
}

}  // namespace
}  // namespace quibb

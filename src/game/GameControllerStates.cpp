// The game-state machine: SetGameState and one entry routine per state, with the small steps they share.
#include "game/GameController.h"

#include <array>

#include "core/CancelGameDialog.h"
#include "core/Delay.h"
#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/RateDialog.h"
#include "core/SceneSteps.h"
#include "core/StorageFullDialog.h"
#include "core/TextUtils.h"
#include "game/SDKPart.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "minigames/bingo/BingoController.h"
#include "minigames/pyramid/PyramidController.h"
#include "minigames/slots/SlotMachine.h"
#include "minigames/versus/MultiplayerController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UISystem.h"
#include "record/PlayerManager.h"
#include "services/AdsManager.h"
#include "services/ZorvManager.h"
#include "tickets/FakeMessageGameplay.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/StatsUI.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

using namespace shell;

// The state table: per state, what entering it (knowing the state the last unforced change left), leaving it and
// the back key do. Every change of state goes through SetGameState, which runs the old state's exit and then the new
// state's entry; the back key comes here only when no lock and no screen over the game has taken it (the back key's
// own order is in GameControllerBack.cpp).
const GameController::StateRules& GameController::RulesOf(GameState state) {
    using G = GameController;
    static constexpr StateRules kNone{nullptr, nullptr, &G::QuitPromptOnMainMenu};
    static constexpr std::array<StateRules, 12> kRules = {{
        /* NULL_ */ kNone,
        /* MENU_MAIN */ {&G::EnterMenuMain, nullptr, &G::QuitPromptOnMainMenu},
        /* MENU_TICKETS_SCROLL */ {&G::EnterTicketsScroll, nullptr, &G::BackFromList},
        /* MENU_TICKETS_ZOOM */ {&G::EnterTicketsZoom, nullptr, &G::BackToList},
        /* GAME_SCRATCH */ {&G::EnterGameScratch, nullptr, &G::BackToZoom},
        /* TICKET_DETAIL */ {&G::EnterTicketDetail, &G::LeaveTicketDetail, &G::BackToMainMenu},
        /* BINGO */ {&G::EnterBingo, nullptr, &G::BackFromBingo},
        /* PYRAMID */ {&G::EnterPyramid, nullptr, &G::BackFromPyramid},
        /* PYRAMID_SCRATCH */ {&G::EnterPyramidScratch, nullptr, &G::BackFromPyramid},
        /* PYRAMID_SELECT_SYMBOL */ {&G::EnterPyramidSelectSymbol, nullptr, &G::BackFromPyramid},
        /* PYRAMID_TICKET_DETAIL */ kNone,
        /* GAME_SCRATCH_VERSUS */ {&G::EnterScratchVersus, nullptr, &G::BackToList},
    }};
    return kRules.at(static_cast<size_t>(state));
}

void GameController::SetGameState(GameState newGameState, bool showBottomPanel, bool forceState) {
    if (newGameState == gameState && !forceState) return;
    const GameState left = gameState;
    if (!forceState) previousGameState = gameState;
    gameState = newGameState;
    Log::Debug(std::string("GameState: ") + ToString(newGameState));
    // A forced change to the current state runs its entry again without leaving it.
    if (left != newGameState) {
        if (const auto exit = RulesOf(left).exit) (this->*exit)(newGameState);
    }
    if (const auto enter = RulesOf(newGameState).enter)
        (this->*enter)(StateChange{previousGameState, showBottomPanel, forceState});
}

void GameController::EnterMenuMain(const StateChange& change) {
    // The VIP strip goes and the panel stack starts over.
    vip->Hide(0.15f);
    buttonStateQ_.clear();
    // The Pyramid's prompt goes; the main music plays.
    SetActive(pyramidController->pickSymbolText, false);
    gs->PlayMainMusic("MAIN");
    // The main menu comes back with its settings button.
    SetSettingsBtns(true);
    mainMenu->Show(nullptr, false);
    ticketsMenu->SetTicketsListCanvasEnabled(false);
    // The screens the menu leads to are made ready while it shows: the list, the slot machine's pop-up over it, and
    // the Pyramid's and Bingo's screens. At start-up from the third frame on: the first ones draw the whole new scene.
    auto prepare = [this] {
        ticketsMenu->PrepareList();
        UISystem& ui = Engine::Get().UI();
        for (Node* next :
             {slotMachine->rt, pyramidController->ui.canvas, pyramidController->ui.world, bingoController->canvas})
            if (next) ui.PrepareDrawings(*next);
    };
    if (change.previous == GameState::NULL_)
        Engine::Get().GetScheduler().AfterFrames(*this, 3, prepare);
    else
        prepare();
    // Once start-up is complete the loading overlay lifts, unless the tutorial holds it.
    if (!Tutorial::TUTORIAL_IN_PROGRESS && SDKPart::InitCompleted) SetOverlay(false);
    ShowBackground(false);
    // Every overlay and the bottom panel close; at start-up (coming from NULL) at once.
    const bool startup = change.previous == GameState::NULL_;
    const float t = startup ? 0.0f : 0.24f;
    startupOverlayHides_ = startup;
    HidePiggyBankPopup(t);
    HideSettings(t);
    HideDailyMissions(t);
    startupOverlayHides_ = false;
    cancelUI->Hide(t);
    rateDialog->Hide(t);
    storageFullUI->Hide(t);
    HideBottomPanel(nullptr, startup ? 0.0f : 0.15f);
    // The zoom's screens close; in the tutorial the selected ticket goes back to the list covered.
    ticketsMenu->HideZoomUI();
    if (Tutorial::TUTORIAL_IN_PROGRESS) {
        ticketsMenu->Reparent();
        if (Ticket* t2 = ticketsMenu->SelectedTicket()) {
            ResetMask(t2);
            t2->SetTicketCodeString("????????");
        }
    }
    SetActive(ticketsMenu->ui.ticketsListGO, false);
    // An interstitial once the service hub is up.
    if (ZorvManager::Instance() && ZorvManager::Instance()->IsInitialized()) MenuInterstitial();
    // A player past the consent sees the float buttons, tucked in.
    if (PlayerManager::playerData() && PlayerManager::Data().gdprConsentAnswered == 1) {
        SetCanvasEnabled(floatMission->canvas, true);
        SetCanvasEnabled(piggyBank->canvas, true);
    }
    TuckFloatButtons();
}

void GameController::EnterTicketsScroll(const StateChange& change) {
    // The list's screens come in and the main menu goes; the menu, where the back key leads, is made ready to come
    // back.
    TuckFloatButtons();
    ticketsMenu->SetTicketsListCanvasEnabled(true);
    mainMenu->Hide(nullptr, false);
    if (mainMenu->mainUI.canvas) Engine::Get().UI().PrepareDrawings(*mainMenu->mainUI.canvas);
    SetActive(ticketsMenu->ui.ticketsListGO, true);
    // Out of the zoom: no carousel or zoom screens, the list's scroll screen and the scroll view.
    ticketsMenu->DestroyTicketsRotator();
    ticketsMenu->HideZoomUI();
    ticketsMenu->ShowScrollUI();
    ticketsMenu->HideWinGrids();
    TicketsZoomer_->SetMenuScrollState();
    gs->PlayMainMusic("MAIN");
    // Back from a zoomed ticket: its cover and hidden code come back; the tutorial moves to stage 6.
    if (change.previous == GameState::MENU_TICKETS_ZOOM) {
        if (Ticket* t = ticketsMenu->SelectedTicket()) {
            ResetMask(t);
            t->SetTicketCodeString("????????");
        }
        if (Tutorial::TUTORIAL_IN_PROGRESS) {
            SetBlockUI(true);
            InputManager::BLOCK_INPUT = true;
            tutorial->SetStage(TutorialStage::BackToTheList);
        }
        vip->Hide(0.15f);
    }
    // The list's bottom panel.
    HideBottomPanel(nullptr, 0.15f);
    ShowBottomPanel(BottomButtonsState::MENU_TICKETS_SCROLL, nullptr, 0.15f);
    // An interstitial unless a level-up or a lock holds the screen.
    if (!LEVEL_UP && !InputManager::BLOCK_INPUT) MenuInterstitial();
}

void GameController::EnterTicketsZoom(const StateChange& change) {
    Ticket* selected = ticketsMenu->SelectedTicket();
    // The VIP strip for this ticket.
    vip->SetVipCardLevel(selected ? selected->ID() : -1);
    vip->Show();
    // The list overlay fades from the ticket; hints, music and the hand-hint timer stop.
    if (selected) selected->FadeOutOverlay(0.4f);
    TuckFloatButtons();
    im->HideHandParent();
    gs->PlayMainMusic("NULL");
    handCoroutineAnim.Cancel();
    // The zoom's screens come in, the scroll screen goes (and is made ready to come back, where the back key
    // leads).
    ticketsMenu->ShowZoomUI(!Tutorial::TUTORIAL_IN_PROGRESS);
    ticketsMenu->HideScrollUI(false, 0.25f);
    ticketsMenu->PrepareList();
    ticketsMenu->HideWinGrids();
    // Back from a round, a fresh mask and then the carousel; from the list, the carousel at once (the tutorial
    // moves from stage 6 to 7).
    if (change.previous == GameState::GAME_SCRATCH) {
        scratchMask->PaintTexture_Stop();
        // The ticket selected once the fresh mask is ready gets the rotator (the wait may outlive this call).
        scratchMask->CreateMaskTexture(selected, [this] { ticketsMenu->CreateTicketsRotator(0.142f, nullptr, false); });
    } else {
        if (Tutorial::TUTORIAL_IN_PROGRESS && tutorial->Stage() == TutorialStage::BackToTheList) {
            SetBlockUI(true);
            InputManager::BLOCK_INPUT = true;
            tutorial->SetStage(TutorialStage::SecondTicketZoomed);
            if (ticketsMenu->secondTicket) ticketsMenu->secondTicket->SetLayerDefault();
        }
        ticketsMenu->CreateTicketsRotator(0.142f, nullptr, true);
    }
    // The buy buttons show the ticket's price.
    if (selected && ticketsMenu) {
        const std::string price = TextUtils::SeparateTousands(selected->Price());
        if (ticketsMenu->ui.buyTicketWidePriceTxt) ticketsMenu->ui.buyTicketWidePriceTxt->SetText(price);
        if (ticketsMenu->ui.buyTicketNarrowPriceTxt) ticketsMenu->ui.buyTicketNarrowPriceTxt->SetText(price);
    }
    // The panel: the free-ticket or the buy panel.
    const bool free = selected && selected->Price() == 0;
    HideBottomPanel(
        [this, showBottomPanel = change.showBottomPanel, free] {
            // The flag only chooses between the two panels: without it even a free ticket offers the buy panel.
            ShowBottomPanel(showBottomPanel && free ? BottomButtonsState::GET_FREE_TICKET
                                                    : BottomButtonsState::BUY_TICKET);
        },
        0.15f);
    // The view zooms in; the scratch hit plane follows the ticket from now on, so a tap on it buys wherever the zoom
    // has brought it, and it is fitted again when the zoom has finished.
    PrepareInputForSelectedTicket();
    TicketsZoomer_->SetMenuZoomState([this] { PrepareInputForSelectedTicket(); });
}

void GameController::EnterGameScratch(const StateChange&) {
    Ticket* selected = ticketsMenu->SelectedTicket();
    // The zoom's screens go; the ticket's win grid shows; the scratch sounds begin.
    TuckFloatButtons();
    ticketsMenu->HideZoomUI();
    if (selected) selected->ShowWinGrid();
    gs->Begin();
    // The panel hides; then the locks lift (unless the tutorial holds them at stage 2) and a fake-win banner may come.
    HideBottomPanel(
        [this] {
            const bool tutorialAtStage2 =
                Tutorial::TUTORIAL_IN_PROGRESS && tutorial->Stage() == TutorialStage::FirstTicketBought;
            if (!tutorialAtStage2) {
                InputManager::BLOCK_INPUT = false;
                SetBlockUI(false);
                if (!Tutorial::TUTORIAL_IN_PROGRESS && fakeMessage) {
                    const float wait = Random::Range(0.75f, 2.0f);
                    Delay::Execute(
                        *this, [this] { fakeMessage->Request(ticketsMenu->SelectedTicket()); }, wait);
                }
            }
        },
        0.15f);
    // No carousel while scratching; the particles take the ticket's colour.
    ticketsMenu->DestroyTicketsRotator();
    if (selected) scratchMask->SetParticleColor(selected->particlesColor);
    // A fresh mask; once the card holds it, the scratch-area shine, the outcome draw and the gameplay zoom.
    scratchMask->CreateMaskTexture(selected, [this] {
        if (Ticket* t = ticketsMenu->SelectedTicket()) t->AnimateScratchArea();
        DrawOutcome();
    });
}

void GameController::EnterTicketDetail(const StateChange&) {
    TuckFloatButtons();
    mainMenu->Hide(
        [this] {
            ShowBottomPanel(BottomButtonsState::MENU_TICKET_DETAIL);
            statsUI->Show();
        },
        false);
    HideBottomPanel(nullptr, 0.15f);
}

// Back to the main menu from the statistics: their screen closes.
void GameController::LeaveTicketDetail(GameState next) {
    if (next == GameState::MENU_MAIN && statsUI) statsUI->Hide(false);
}

void GameController::EnterBingo(const StateChange&) {
    vip->SetVipCardLevel(-1);
    vip->Show();
    TuckFloatButtons();
    ScrollFollowerHome();
    ShowBackground(false);
    HideSettings(0.31f);
    MenuInterstitial();
}

void GameController::EnterPyramid(const StateChange&) {
    vip->SetVipCardLevel(-2);
    vip->Show();
    TuckFloatButtons();
    ScrollFollowerHome();
    SetActive(pyramidController->pickSymbolText, false);
    ShowBackground(true);
    HideSettings(0.31f);
    MenuInterstitial();
}

void GameController::EnterPyramidScratch(const StateChange&) {
    TuckFloatButtons();
    gs->End();
    SetActive(pyramidController->pickSymbolText, false);
    gs->PlayMainMusic("PYRAMID");
    ScrollFollowerHome();
    ShowBackground(true);
    HideSettings(0.31f);
}

void GameController::EnterPyramidSelectSymbol(const StateChange&) {
    TuckFloatButtons();
    SetActive(pyramidController->pickSymbolText, true);
    gs->PlayMainMusic("PYRAMID");
    ScrollFollowerHome();
    ShowBackground(true);
    HideSettings(0.31f);
}

void GameController::EnterScratchVersus(const StateChange& change) {
    // Hints, music and the hand-hint timer stop; the list's screens go.
    im->HideHandParent();
    gs->PlayMainMusic("NULL");
    handCoroutineAnim.Cancel();
    ticketsMenu->HideScrollUI(false, 0.25f);
    ticketsMenu->HideWinGrids();
    // The float buttons go fully; the scratch sounds begin.
    floatMission->Hide_Full(0, false);
    piggyBank->Hide_Full(0, false);
    ticketsMenu->HideZoomUI();
    gs->Begin();
    // The panel hides.
    HideBottomPanel(nullptr, 0.15f);
    // The check-win button ends the player's turn: the cover comes off and input is locked.
    OnClick(ui.checkWinBtn, [this] {
        HideBottomPanel(nullptr, 0.15f);
        InputManager::BLOCK_INPUT = true;
        if (Ticket* t = ticketsMenu->SelectedTicket(); t && t->foregroundImage) t->foregroundImage->SetEnabled(false);
        mp->nextStepWait = false;
    });
    // Unless forced, the view zooms in and the hit plane fits the ticket.
    if (!change.forced && TicketsZoomer_)
        TicketsZoomer_->SetGameplayZoomState([this] { PrepareInputForSelectedTicket(); }, false);
}

void GameController::SetOverlay(bool on) {
    SetCanvasEnabled(ui.menuToGameLoading(), on);
}

void GameController::MenuInterstitial() {
    if (ZorvManager* hub = ZorvManager::Instance()) hub->Ads().ShowInterstitial("menu");
}

// The fully covering shared mask, with the cover shown again (a scratched or doubled ticket had it switched off).
void GameController::ResetMask(Ticket* ticket) {
    if (!ticket) return;
    scratchMask->ResetToStaticMask(ticket);
    if (ticket->foregroundImage) ticket->foregroundImage->SetEnabled(true);
}

void GameController::ShowBackground(bool pyramid) {
    SetActive(ui.mainBG, !pyramid);
    SetActive(ui.pyramidBG, pyramid);
}

void GameController::ScrollFollowerHome() {
    if (ticketsMenu->ui.menuScrollFollower) ticketsMenu->ui.menuScrollFollower->SetLocalPosition({});
}

void GameController::PrepareInputForSelectedTicket() {
    if (!ticketsMenu) return;
    const Ticket* t = ticketsMenu->SelectedTicket();
    im->PrepareInputForTicket(t ? t->foregroundImage : nullptr);
}

void GameController::TuckFloatButtons() {
    floatMission->Hide_Partial(0, false);
    piggyBank->Hide_Partial(0, false);
}

}  // namespace quibb

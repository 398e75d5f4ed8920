// The game-state machine: SetGameState and one entry routine per state, with the small steps they share.
#include "core/GameController.h"

#include "core/CancelGameDialog.h"
#include "core/Delay.h"
#include "core/GameControllerShared.h"
#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/RateDialog.h"
#include "core/StorageFullDialog.h"
#include "core/TextUtils.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "minigames/MultiplayerController.h"
#include "minigames/PyramidController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Label.h"
#include "platform/engine/SpriteRenderer.h"
#include "record/PlayerManager.h"
#include "services/AdsManager.h"
#include "services/SDKPart.h"
#include "services/ZorvManager.h"
#include "tickets/FakeMessageGameplay.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/StatsUI.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

using namespace shell;

void GameController::SetGameState(GameState newGameState, bool showBottomPanel, bool forceState) {
    if (newGameState == gameState && !forceState) return;
    if (!forceState) previousGameState = gameState;
    gameState = newGameState;
    Log::Debug(std::string("GameState: ") + ToString(newGameState));
    switch (newGameState) {
        case GameState::MENU_MAIN:
            EnterMenuMain();
            break;
        case GameState::MENU_TICKETS_SCROLL:
            EnterTicketsScroll();
            break;
        case GameState::MENU_TICKETS_ZOOM:
            EnterTicketsZoom(showBottomPanel);
            break;
        case GameState::GAME_SCRATCH:
            EnterGameScratch();
            break;
        case GameState::TICKET_DETAIL:
            EnterTicketDetail();
            break;
        case GameState::BINGO:
            EnterBingo();
            break;
        case GameState::PYRAMID:
            EnterPyramid();
            break;
        case GameState::PYRAMID_SCRATCH:
            EnterPyramidScratch();
            break;
        case GameState::PYRAMID_SELECT_SYMBOL:
            EnterPyramidSelectSymbol();
            break;
        case GameState::GAME_SCRATCH_VERSUS:
            EnterScratchVersus(forceState);
            break;
        case GameState::PYRAMID_TICKET_DETAIL:
        case GameState::NULL_:
            break;
    }
}

void GameController::EnterMenuMain() {
    // The VIP strip goes and the panel stack starts over.
    if (vip) vip->Hide(0.15f);
    buttonStateQ_.clear();
    // The Pyramid's prompt goes; the main music plays.
    if (pyramidController) SetActive(pyramidController->pickSymbolText, false);
    if (gs) gs->PlayMainMusic("MAIN");
    // The main menu comes back with its settings button.
    SetSettingsBtns(true);
    if (mainMenu) mainMenu->Show(nullptr, false);
    if (ticketsMenu) ticketsMenu->SetTicketsListCanvasEnabled(false);
    // Once start-up is complete the loading overlay lifts, unless the tutorial holds it.
    if (!Tutorial::TUTORIAL_IN_PROGRESS && SDKPart::InitCompleted) SetOverlay(false);
    ShowBackground(false);
    // Every overlay and the bottom panel close; at start-up (coming from NULL) at once.
    const bool startup = previousGameState == GameState::NULL_;
    const float t = startup ? 0.0f : 0.24f;
    startupOverlayHides_ = startup;
    HidePiggyBankPopup(t);
    HideSettings(t);
    HideDailyMissions(t);
    startupOverlayHides_ = false;
    if (cancelUI) cancelUI->Hide(t);
    if (rateDialog) rateDialog->Hide(t);
    if (storageFullUI) storageFullUI->Hide(t);
    HideBottomPanel(nullptr, startup ? 0.0f : 0.15f);
    // Back from the statistics, their screen closes.
    if (previousGameState == GameState::TICKET_DETAIL && statsUI) statsUI->Hide(false);
    // The zoom's screens close; in the tutorial the selected ticket goes back to the list covered.
    if (ticketsMenu) {
        ticketsMenu->HideZoomUI();
        if (Tutorial::TUTORIAL_IN_PROGRESS) {
            ticketsMenu->Reparent();
            if (Ticket* t2 = ticketsMenu->SelectedTicket()) {
                ResetMask(t2);
                t2->SetTicketCodeString("????????");
            }
        }
        SetActive(ticketsMenu->ui.ticketsListGO, false);
    }
    // An interstitial once the service hub is up.
    if (ZorvManager::Instance() && ZorvManager::Instance()->IsInitialized()) MenuInterstitial();
    // A player past the consent sees the float buttons, tucked in.
    if (PlayerManager::playerData() && PlayerManager::Data().gdprConsentAnswered == 1) {
        if (floatMission) SetCanvasEnabled(floatMission->canvas, true);
        if (piggyBank) SetCanvasEnabled(piggyBank->canvas, true);
    }
    TuckFloatButtons();
}

void GameController::EnterTicketsScroll() {
    // The list's screens come in and the main menu goes.
    TuckFloatButtons();
    if (ticketsMenu) ticketsMenu->SetTicketsListCanvasEnabled(true);
    if (mainMenu) mainMenu->Hide(nullptr, false);
    if (ticketsMenu) SetActive(ticketsMenu->ui.ticketsListGO, true);
    // Out of the zoom: no carousel or zoom screens, the list's scroll screen and the scroll view.
    if (ticketsMenu) {
        ticketsMenu->DestroyTicketsRotator();
        ticketsMenu->HideZoomUI();
        ticketsMenu->ShowScrollUI();
        ticketsMenu->HideWinGrids();
    }
    if (TicketsZoomer_) TicketsZoomer_->SetMenuScrollState();
    if (gs) gs->PlayMainMusic("MAIN");
    // Back from a zoomed ticket: its cover and hidden code come back; the tutorial moves to stage 6.
    if (previousGameState == GameState::MENU_TICKETS_ZOOM) {
        if (Ticket* t = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr) {
            ResetMask(t);
            t->SetTicketCodeString("????????");
        }
        if (Tutorial::TUTORIAL_IN_PROGRESS) {
            SetBlockUI(true);
            InputManager::BLOCK_INPUT = true;
            if (tutorial) tutorial->SetStage(6);
        }
        if (vip) vip->Hide(0.15f);
    }
    // The list's bottom panel.
    HideBottomPanel(nullptr, 0.15f);
    ShowBottomPanel(BottomButtonsState::MENU_TICKETS_SCROLL, nullptr, 0.15f);
    // An interstitial unless a level-up or a lock holds the screen.
    if (!LEVEL_UP && !InputManager::BLOCK_INPUT) MenuInterstitial();
}

void GameController::EnterTicketsZoom(bool showBottomPanel) {
    Ticket* selected = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr;
    // The VIP strip for this ticket.
    if (vip) {
        vip->SetVipCardLevel(selected ? selected->ID() : -1);
        vip->Show();
    }
    // The list overlay fades from the ticket; hints, music and the hand-hint timer stop.
    if (selected) selected->FadeOutOverlay(0.4f);
    TuckFloatButtons();
    if (im) im->HideHandParent();
    if (gs) gs->PlayMainMusic("NULL");
    handCoroutineAnim.Cancel();
    // The zoom's screens come in, the scroll screen goes.
    if (ticketsMenu) {
        ticketsMenu->ShowZoomUI(!Tutorial::TUTORIAL_IN_PROGRESS);
        ticketsMenu->HideScrollUI(false, 0.25f);
        ticketsMenu->HideWinGrids();
    }
    // Back from a round, a fresh mask and then the carousel; from the list, the carousel at once (the tutorial
    // moves from stage 6 to 7).
    if (previousGameState == GameState::GAME_SCRATCH) {
        if (scratchMask) {
            scratchMask->PaintTexture_Stop();
            // The ticket selected once the fresh mask is ready gets the rotator (the wait may outlive this call).
            scratchMask->CreateMaskTexture(selected, [this] {
                if (ticketsMenu) ticketsMenu->CreateTicketsRotator(0.142f, nullptr, false);
            });
        }
    } else {
        if (Tutorial::TUTORIAL_IN_PROGRESS && tutorial && tutorial->Stage() == 6) {
            SetBlockUI(true);
            InputManager::BLOCK_INPUT = true;
            tutorial->SetStage(7);
            if (ticketsMenu && ticketsMenu->secondTicket) ticketsMenu->secondTicket->SetLayerDefault();
        }
        if (ticketsMenu) ticketsMenu->CreateTicketsRotator(0.142f, nullptr, true);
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
        [this, showBottomPanel, free] {
            // The flag only chooses between the two panels: without it even a free ticket offers the buy panel.
            ShowBottomPanel(showBottomPanel && free ? BottomButtonsState::GET_FREE_TICKET
                                                    : BottomButtonsState::BUY_TICKET);
        },
        0.15f);
    // The view zooms in; then the scratch hit plane fits the ticket.
    if (TicketsZoomer_) TicketsZoomer_->SetMenuZoomState([this] { PrepareInputForSelectedTicket(); });
}

void GameController::EnterGameScratch() {
    Ticket* selected = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr;
    // The zoom's screens go; the ticket's win grid shows; the scratch sounds begin.
    TuckFloatButtons();
    if (ticketsMenu) ticketsMenu->HideZoomUI();
    if (selected) selected->ShowWinGrid();
    if (gs) gs->Begin();
    // The panel hides; then the locks lift (unless the tutorial holds them at stage 2) and a fake-win banner may come.
    HideBottomPanel(
        [this] {
            const bool tutorialAtStage2 = Tutorial::TUTORIAL_IN_PROGRESS && tutorial && tutorial->Stage() == 2;
            if (!tutorialAtStage2) {
                InputManager::BLOCK_INPUT = false;
                SetBlockUI(false);
                if (!Tutorial::TUTORIAL_IN_PROGRESS && fakeMessage) {
                    const float wait = Random::Range(0.75f, 2.0f);
                    Delay::Execute(
                        *this,
                        [this] {
                            if (fakeMessage && ticketsMenu) fakeMessage->Request(ticketsMenu->SelectedTicket());
                        },
                        wait);
                }
            }
        },
        0.15f);
    // No carousel while scratching; the particles take the ticket's colour.
    if (ticketsMenu) ticketsMenu->DestroyTicketsRotator();
    if (scratchMask && selected) scratchMask->SetParticleColor(selected->particlesColor);
    // A fresh mask; once the card holds it, the scratch-area shine, the outcome draw and the gameplay zoom.
    if (scratchMask)
        scratchMask->CreateMaskTexture(selected, [this] {
            if (Ticket* t = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr) t->AnimateScratchArea();
            DrawOutcome();
        });
}

void GameController::EnterTicketDetail() {
    TuckFloatButtons();
    if (mainMenu)
        mainMenu->Hide(
            [this] {
                ShowBottomPanel(BottomButtonsState::MENU_TICKET_DETAIL);
                if (statsUI) statsUI->Show();
            },
            false);
    HideBottomPanel(nullptr, 0.15f);
}

void GameController::EnterBingo() {
    if (vip) {
        vip->SetVipCardLevel(-1);
        vip->Show();
    }
    TuckFloatButtons();
    ScrollFollowerHome();
    ShowBackground(false);
    HideSettings(0.31f);
    MenuInterstitial();
}

void GameController::EnterPyramid() {
    if (vip) {
        vip->SetVipCardLevel(-2);
        vip->Show();
    }
    TuckFloatButtons();
    ScrollFollowerHome();
    if (pyramidController) SetActive(pyramidController->pickSymbolText, false);
    ShowBackground(true);
    HideSettings(0.31f);
    MenuInterstitial();
}

void GameController::EnterPyramidScratch() {
    TuckFloatButtons();
    if (gs) gs->End();
    if (pyramidController) SetActive(pyramidController->pickSymbolText, false);
    if (gs) gs->PlayMainMusic("PYRAMID");
    ScrollFollowerHome();
    ShowBackground(true);
    HideSettings(0.31f);
}

void GameController::EnterPyramidSelectSymbol() {
    TuckFloatButtons();
    if (pyramidController) SetActive(pyramidController->pickSymbolText, true);
    if (gs) gs->PlayMainMusic("PYRAMID");
    ScrollFollowerHome();
    ShowBackground(true);
    HideSettings(0.31f);
}

void GameController::EnterScratchVersus(bool forced) {
    // Hints, music and the hand-hint timer stop; the list's screens go.
    if (im) im->HideHandParent();
    if (gs) gs->PlayMainMusic("NULL");
    handCoroutineAnim.Cancel();
    if (ticketsMenu) {
        ticketsMenu->HideScrollUI(false, 0.25f);
        ticketsMenu->HideWinGrids();
    }
    // The float buttons go fully; the scratch sounds begin.
    if (floatMission) floatMission->Hide_Full(0, false);
    if (piggyBank) piggyBank->Hide_Full(0, false);
    if (ticketsMenu) ticketsMenu->HideZoomUI();
    if (gs) gs->Begin();
    // The panel hides.
    HideBottomPanel(nullptr, 0.15f);
    // The check-win button ends the player's turn: the cover comes off and input is locked.
    OnClick(ui.checkWinBtn, [this] {
        HideBottomPanel(nullptr, 0.15f);
        InputManager::BLOCK_INPUT = true;
        if (Ticket* t = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr; t && t->foregroundImage)
            t->foregroundImage->SetEnabled(false);
        if (mp) mp->nextStepWait = false;
    });
    // Unless forced, the view zooms in and the hit plane fits the ticket.
    if (!forced && TicketsZoomer_)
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
    if (scratchMask) scratchMask->ResetToStaticMask(ticket);
    if (ticket->foregroundImage) ticket->foregroundImage->SetEnabled(true);
}

void GameController::ShowBackground(bool pyramid) {
    SetActive(ui.mainBG, !pyramid);
    SetActive(ui.pyramidBG, pyramid);
}

void GameController::ScrollFollowerHome() {
    if (ticketsMenu && ticketsMenu->ui.menuScrollFollower) ticketsMenu->ui.menuScrollFollower->SetLocalPosition({});
}

void GameController::PrepareInputForSelectedTicket() {
    if (im && ticketsMenu) im->PrepareInputForTicket(ticketsMenu->SelectedTicket());
}

void GameController::TuckFloatButtons() {
    if (floatMission) floatMission->Hide_Partial(0, false);
    if (piggyBank) piggyBank->Hide_Partial(0, false);
}

}  // namespace quibb

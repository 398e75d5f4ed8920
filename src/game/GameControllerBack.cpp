// The back key and the back button: one step back, by the first rule that matches, and the press-twice-to-quit
// prompt on the main menu.
#include "core/CancelGameDialog.h"
#include "core/Delay.h"
#include "core/IngameNotifications.h"
#include "core/RateDialog.h"
#include "core/SceneSteps.h"
#include "core/StorageFullDialog.h"
#include "game/GameController.h"
#include "meta/DailyMissionsUI.h"
#include "meta/GameSettingsUI.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankPopupUI.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "minigames/BingoController.h"
#include "minigames/MultiplayerController.h"
#include "minigames/PyramidController.h"
#include "minigames/SlotMachine.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/text/Localization.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

using namespace shell;

void GameController::ReturnOneStateBack() {
    // Locks: an animating zoom or a level-up, and the tutorials outside their VIP cards step.
    if (TicketsZoomer::IsAnimation || LEVEL_UP) return;
    const bool tutorialVipStep = tutorial && tutorial->Stage() == TutorialStage::VipPieceBought;
    if (Tutorial::TUTORIAL_IN_PROGRESS && !tutorialVipStep) return;
    if (tutorial && tutorial->stageID_Slot != -1) return;
    if (tutorial && CanvasEnabled(tutorial->canvas) && !tutorialVipStep) return;
    if (Tutorial::TUTORIAL_IN_PROGRESS && tutorialVipStep) {
        auto next = [this] {
            if (tutorial) tutorial->SetStage(TutorialStage::BackOnTheMainMenu);
        };
        if (vip && vip->vipPopup)
            vip->vipPopup->Hide(0.35f, next);
        else
            next();
        SetGameState(GameState::MENU_MAIN, true, false);
        return;
    }
    // Modal locks.
    if (BlockUI()) return;
    if (gameState == GameState::PYRAMID_SCRATCH && pyramidController && pyramidController->GameOverDialogShown())
        return;
    if (CanvasEnabled(ui.adLoader)) return;
    if ((storageFullUI && storageFullUI->IsVisible()) || (rateDialog && rateDialog->IsVisible())) return;

    // Dialogs and screens over the game, nearest first.
    if (cancelUI && cancelUI->IsVisible()) return cancelUI->Hide(0.31f);
    if (resultScreen && resultScreen->IsShown()) return resultScreen->OnClick();
    if (piggyBankPopupUI && piggyBankPopupUI->IsVisible()) {
        HidePiggyBankPopup(0.31f);
        return RestoreBottomPanel();
    }
    if (mp && mp->ui && mp->ui->IsVisible_Result()) return mp->ui->PressRetry();
    if (mp && mp->ui && mp->ui->IsVisible_Start()) {
        mp->ui->Hide_Start(0.35f);
        SetActive(mp->ui->topPanel, false);
        return SetGameState(GameState::MENU_TICKETS_SCROLL, true, true);
    }
    if (slotMachine && slotMachine->IsVisible()) {
        slotMachine->Hide(0.35f);
        return RestoreBottomPanel();
    }
    if (vip && vip->vipPopup && vip->vipPopup->IsVisible()) {
        vip->vipPopup->Hide(0.35f);
        return RestoreBottomPanel();
    }
    if (buttonsState == BottomButtonsState::PROFILE_AVATAR_NAME_SELECTOR) {
        if (settingsUI && settingsUI->AvatarOrNameSelectorShown()) settingsUI->PressAvatarSelectorSave();
        return;
    }
    if (settingsUI && settingsUI->IsVisible()) {
        HideSettings(0.31f);
        return RestoreBottomPanel();
    }
    if (dailyMissionsUI && dailyMissionsUI->IsVisible()) {
        HideDailyMissions(0.31f);
        return RestoreBottomPanel();
    }
    if (mp && mp->IsMpRunning()) return;

    // One game state back.
    switch (gameState) {
        case GameState::MENU_TICKETS_SCROLL:
            SetOverlay(true);
            Delay::Execute(
                *this,
                [this] {
                    if (!ticketsMenu) return SetGameState(GameState::MENU_MAIN, true, false);
                    ticketsMenu->Hide([this] { SetGameState(GameState::MENU_MAIN, true, false); });
                },
                0.15f);
            return;
        case GameState::MENU_TICKETS_ZOOM:
        case GameState::GAME_SCRATCH_VERSUS:
            IngameNotifications::ForceHideBottom();
            return SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        case GameState::GAME_SCRATCH:
            return SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        case GameState::TICKET_DETAIL:
            return SetGameState(GameState::MENU_MAIN, true, false);
        case GameState::BINGO:
            if (cancelUI) cancelUI->SetYesClick([this] { LeaveBingo(); });
            if (bingoController && bingoController->GameOverDialogShown()) return;
            if (BingoController::IS_PLAYING && !BingoController::submenuVisible) {
                if (cancelUI) cancelUI->Show(true);
            } else {
                LeaveBingo();
            }
            break;
        case GameState::PYRAMID:
        case GameState::PYRAMID_SCRATCH:
        case GameState::PYRAMID_SELECT_SYMBOL:
            if (cancelUI) cancelUI->SetYesClick([this] { LeavePyramid(); });
            if (gameState != GameState::PYRAMID && !PyramidController::submenuVisible) {
                if (cancelUI) cancelUI->Show(false);
            } else {
                LeavePyramid();
            }
            break;
        default:
            break;
    }
    if (mainMenu && mainMenu->CanvasEnabled()) ExitPrompt();
}

void GameController::LeaveBingo() {
    if (tutorial && tutorial->DialogSequenceRunning()) {
        Log::Info("BINGO FORCE HIDE TUTORIAL DIALOG");
        tutorial->StopDialogSequence();
        SetCanvasEnabled(tutorial->canvas, false);
        if (tutorial->canvas) tutorial->canvas->AddCanvas().SetReceivesRays(true);
    }
    SetOverlay(true);
    if (bingoController) SetCanvasEnabled(bingoController->canvas, false);
    if (bingoController) bingoController->StopPlay();
    MainMenuAfterLeaving();
}

void GameController::LeavePyramid() {
    SetOverlay(true);
    if (pyramidController) pyramidController->Hide();
    MainMenuAfterLeaving();
}

// A mini-game left: the overlay stays over the screen for a second, then the main menu shows.
void GameController::MainMenuAfterLeaving() {
    Delay::Execute(
        *this,
        [this] {
            SetOverlay(false);
            SetGameState(GameState::MENU_MAIN, true, false);
        },
        1);
}

// The first press after start-up always only asks: a second one within 1.55 s of the last prompt quits.
void GameController::ExitPrompt() {
    const float now = Engine::Get().GetTime().time;
    if (exitPromptShown_ && now - lastExitPromptTime < 1.55f) {
        Engine::Get().RequestQuit();
        return;
    }
    exitPromptShown_ = true;
    lastExitPromptTime = now;
    IngameNotifications::ShowNotification(Localization::Shared().Translate("PRESS_AGAIN_TO_QUIT"), 1.25f);
}

}  // namespace quibb

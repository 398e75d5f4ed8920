// The back key and the back button: the locks, the screens over the game, then the current state's rule; and the
// press-twice-to-quit prompt on the main menu.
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
#include "meta/VipCardsPopup.h"
#include "meta/VipController.h"
#include "minigames/bingo/BingoController.h"
#include "minigames/pyramid/PyramidController.h"
#include "minigames/slots/SlotMachine.h"
#include "minigames/versus/MultiplayerController.h"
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
    if (backKey_.Press()) return;
    if (const auto back = RulesOf(gameState).back) (this->*back)();
}

// The locks, in the order they are asked, and the screens over the game whose closing is the controller's own.
// Dialogs and the big-win screen register themselves when they wake.
void GameController::RegisterBackKey() {
    BackKey& back = backKey_;
    back.AddLock("zoom animating or level-up", [] { return TicketsZoomer::IsAnimation || LEVEL_UP; });
    // The tutorials hold the key, except the first run's VIP cards step, where it closes the cards, returns to the
    // main menu and moves the tutorial on.
    back.AddLock("tutorials", [this] {
        const bool vipStep = tutorial->Stage() == TutorialStage::VipPieceBought;
        if (Tutorial::TUTORIAL_IN_PROGRESS && !vipStep) return true;
        if (tutorial->stageID_Slot != -1) return true;
        if (CanvasEnabled(tutorial->canvas) && !vipStep) return true;
        if (!Tutorial::TUTORIAL_IN_PROGRESS) return false;
        auto next = [this] { tutorial->SetStage(TutorialStage::BackOnTheMainMenu); };
        if (vip->vipPopup)
            vip->vipPopup->Hide(0.35f, next);
        else
            next();
        SetGameState(GameState::MENU_MAIN, true, false);
        return true;
    });
    back.AddLock("UI block", [] { return BlockUI(); });
    back.AddLock("Pyramid game over", [this] {
        return gameState == GameState::PYRAMID_SCRATCH && pyramidController->GameOverDialogShown();
    });
    back.AddLock("ad loading", [this] { return CanvasEnabled(ui.adLoader); });

    back.AddOverlay(
        BackPriority::PiggyBankPage, "piggy-bank page", [this] { return piggyBankPopupUI->IsVisible(); },
        [this] {
            HidePiggyBankPopup(0.31f);
            RestoreBottomPanel();
        });
    back.AddOverlay(
        BackPriority::VersusResult, "Versus result", [this] { return mp->ui && mp->ui->IsVisible_Result(); },
        [this] { mp->ui->PressRetry(); });
    back.AddOverlay(
        BackPriority::VersusStart, "Versus start", [this] { return mp->ui && mp->ui->IsVisible_Start(); },
        [this] {
            mp->ui->Hide_Start(0.35f);
            SetActive(mp->ui->topPanel, false);
            SetGameState(GameState::MENU_TICKETS_SCROLL, true, true);
        });
    back.AddOverlay(
        BackPriority::SlotMachine, "slot machine", [this] { return slotMachine->IsVisible(); },
        [this] {
            slotMachine->Hide(0.35f);
            RestoreBottomPanel();
        });
    back.AddOverlay(
        BackPriority::VipCards, "VIP cards", [this] { return vip->vipPopup && vip->vipPopup->IsVisible(); },
        [this] {
            vip->vipPopup->Hide(0.35f);
            RestoreBottomPanel();
        });
    // The profile's avatar and name pickers: back saves them when they show, and nothing else happens.
    back.AddOverlay(
        BackPriority::ProfileSelector, "profile selector",
        [this] { return buttonsState == BottomButtonsState::PROFILE_AVATAR_NAME_SELECTOR; },
        [this] {
            if (settingsUI->AvatarOrNameSelectorShown()) settingsUI->PressAvatarSelectorSave();
        });
    back.AddOverlay(
        BackPriority::Settings, "settings", [this] { return settingsUI->IsVisible(); },
        [this] {
            HideSettings(0.31f);
            RestoreBottomPanel();
        });
    back.AddOverlay(
        BackPriority::DailyMissions, "daily missions", [this] { return dailyMissionsUI->IsVisible(); },
        [this] {
            HideDailyMissions(0.31f);
            RestoreBottomPanel();
        });
    back.AddOverlay(BackPriority::VersusMatch, "Versus match", [this] { return mp->IsMpRunning(); });
}

// The states' own rules.

void GameController::BackFromList() {
    SetOverlay(true);
    Delay::Execute(
        *this, [this] { ticketsMenu->Hide([this] { SetGameState(GameState::MENU_MAIN, true, false); }); }, 0.15f);
}

void GameController::BackToList() {
    IngameNotifications::ForceHideBottom();
    SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
}

void GameController::BackToZoom() {
    SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
}

void GameController::BackToMainMenu() {
    SetGameState(GameState::MENU_MAIN, true, false);
}

// A game in play asks first (the cancel dialog); between games, or from the sub-menu, Bingo is left at once.
void GameController::BackFromBingo() {
    cancelUI->SetYesClick([this] { LeaveBingo(); });
    if (bingoController->GameOverDialogShown()) return;
    if (BingoController::IS_PLAYING && !BingoController::submenuVisible)
        cancelUI->Show(true);
    else
        LeaveBingo();
    QuitPromptOnMainMenu();
}

// A climb asks first; the Pyramid's start screen, or its sub-menu, is left at once.
void GameController::BackFromPyramid() {
    cancelUI->SetYesClick([this] { LeavePyramid(); });
    if (gameState != GameState::PYRAMID && !PyramidController::submenuVisible)
        cancelUI->Show(false);
    else
        LeavePyramid();
    QuitPromptOnMainMenu();
}

void GameController::QuitPromptOnMainMenu() {
    if (mainMenu->CanvasEnabled()) ExitPrompt();
}

void GameController::LeaveBingo() {
    if (tutorial->DialogSequenceRunning()) {
        Log::Info("BINGO FORCE HIDE TUTORIAL DIALOG");
        tutorial->StopDialogSequence();
        SetCanvasEnabled(tutorial->canvas, false);
        if (tutorial->canvas) tutorial->canvas->AddCanvas().SetReceivesRays(true);
    }
    SetOverlay(true);
    SetCanvasEnabled(bingoController->canvas, false);
    bingoController->StopPlay();
    MainMenuAfterLeaving();
}

void GameController::LeavePyramid() {
    SetOverlay(true);
    pyramidController->Hide();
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

// Start-up: Init, the start-up-complete handler with its first-run and returning-player branches, the first tutorial
// step, and the bindings of the main menu and of input.
#include "game/GameController.h"

#include "core/Delay.h"
#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/LoginDialog.h"
#include "core/SceneSteps.h"
#include "core/ScreenScaling.h"
#include "core/StorageFullDialog.h"
#include "game/SDKPart.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/DailyMissionsUI.h"
#include "meta/GameSettingsUI.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "meta/VipCardsPopup.h"
#include "meta/VipController.h"
#include "minigames/bingo/BingoController.h"
#include "minigames/pyramid/PyramidController.h"
#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ray.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "services/SocialCenter.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/StatsUI.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

using namespace shell;

void GameController::Init() {
    // Runs once.
    if (_wasInit) return;
    _wasInit = true;
    // The saves of the start (the record's first, the missions' window, ...) reach the disk as one commit.
    PlayerManager::SaveScope oneCommit;
    // The camera and the screen scaling.
    cam = &Engine::Get().MainCamera();
    scrScaling->Rescale();
    // The player record, and the counters and settings that show it.
    PlayerManager::Load();
    SetIntroCoinsXPVal();
    ReloadStateFromSettings();
    // The service layer reports start-up complete to the handler below once it has started.
    social->onSdkInitComplete = [this](bool loginStatus) { OnStartupComplete(loginStatus); };
    SDKPart::InitZorvSdk_Extern();
    // Input, then the main menu behind the loading overlay.
    im->Init();
    InputSetup();
    SetGameState(GameState::MENU_MAIN, true, false);
    // The screens the main menu leads to.
    settingsUI->Init(PlayerManager::Data());
    // Warm the panel's buttons up once; the panel itself is hidden at that moment.
    Delay::Execute(
        *this,
        [this] {
            for (Button* b : {ui.buyTicketBtn, ui.buyTicketBtn_Narrow, ui.getBonusBtn, ui.freeTicketBtn_Bottom,
                              ui.checkWinBtn, ui.backBtn})
                if (b) b->SetActive(true);
        },
        1);
    SetCanvasEnabled(ui.adLoader, false);
    gs->PlayMainMusic("MAIN");
    dailyMissionsUI->ReloadUI();
    SetCanvasEnabled(bingoController->canvas, false);
    mainMenu->Show(nullptr, true);
    BindMainMenuButtons();
    StartXpBarShimmer();
    piggyBank->Init();
    statsUI->Hide(true);
    // The storage-full dialog's yes button tries the save again.
    storageFullUI->SetYesClick([this] {
        storageFullUI->Hide(0.31f);
        PlayerManager::Save();
        PlayerManager::SaveOpenedTickets();
    });
    StartBarAnim();
    // Start-up is through: the UI takes taps again.
    SetBlockUI(false);
}

void GameController::OnStartupComplete(bool loginStatus) {
    Log::Info(std::string("LOGIN: social.onManualLoginStatus ") + (loginStatus ? "True" : "False"));
    if (SDKPart::calledManual) return;
    SDKPart::calledManual = true;
    loginDialog->Hide();
    SetOverlay(false);

    PlayerData& p = PlayerManager::Data();
    if (p.gdprConsentAnswered == 1) {
        social->Auth(false);
        SetBlockUI(false);
        InputManager::BLOCK_INPUT = false;
        return;
    }
    // First run: consent is taken as given (nothing leaves the machine); the flags reach storage with the first
    // save after the tutorial, since saving is held while it runs.
    SetCanvasEnabled(floatMission->canvas, false);
    SetCanvasEnabled(piggyBank->canvas, false);
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    p.gdprConsent = 1;
    p.gdprConsentAnswered = 1;
    SetBlockUI(true);
    InputManager::BLOCK_INPUT = true;
    PlayerManager::Save();
    AnalyticsEvents::GDPRYes();
    tutorial->SetStage(TutorialStage::PickAssistant);
    tutorial->onFirstStep = [this] { OnFirstStep(); };
}

void GameController::OnFirstStep() {
    SetOverlay(true);
    ticketsMenu->Init([this] {
        SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        Delay::Execute(
            *this,
            [this] {
                Delay::Execute(
                    *this, [this] { SetOverlay(false); }, 0.45f);
                SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
            },
            0.35f);
        Delay::Execute(
            *this,
            [this] {
                ui.buyTicketBtn->Click();
                mainMenu->Hide(nullptr, false);
            },
            1.15f);
    });
}

void GameController::BindMainMenuButtons() {
    mainMenu->SetOnTicketsClick([this] {
        SetBlockUI(true);
        SetOverlay(true);
        Delay::Execute(
            *this,
            [this] {
                mainMenu->Hide(nullptr, false);
                ticketsMenu->Init([this] {
                    SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
                    Delay::Execute(
                        *this,
                        [this] {
                            SetOverlay(false);
                            InputManager::BLOCK_INPUT = false;
                            SetBlockUI(false);
                        },
                        0.15f);
                });
            },
            0.2f);
    });
    mainMenu->SetOnBingoClick([this] {
        SetOverlay(true);
        mainMenu->Hide(nullptr, false);
        SetCanvasEnabled(bingoController->canvas, true);
        bingoController->Init(true);
        bingoController->ShowSubmenu(0);
        SetGameState(GameState::BINGO, true, false);
        Delay::Execute(
            *this,
            [this] {
                InputManager::BLOCK_INPUT = false;
                SetOverlay(false);
                tutorial->SetStage_Bingo(0);
            },
            1.0f);
    });
    mainMenu->SetOnPyramidClick([this] {
        SetOverlay(true);
        Delay::Execute(
            *this,
            [this] {
                mainMenu->Hide(nullptr, false);
                pyramidController->Init([this] {
                    SetGameState(GameState::PYRAMID, true, false);
                    Delay::Execute(
                        *this,
                        [this] {
                            SetOverlay(false);
                            pyramidController->PrepareInputForTicket();
                            tutorial->SetStage_Pyramid(0);
                        },
                        0.15f);
                });
            },
            0.2f);
    });
}

void GameController::InputSetup() {
    // The back key.
    im->RegisterKey(Key::Escape, [this] {
        if (LEVEL_UP || Tutorial::TUTORIAL_IN_PROGRESS) return;
        ReturnOneStateBack();
    });
    // The big-win screen shows while check-win's input lock holds; there the back key acts as a tap on the screen
    // does (the back key's own locks, the UI block among them, still apply).
    im->keysPassTheBlock = [this] { return resultScreen->IsShown(); };
    // Settings: an added listener, not a replacement. The settings screen is not built yet, so the button is left
    // unbound rather than opening an empty overlay.
    if (kSettingsScreenBuilt)
        ui.settingsBtn->OnClick().AddListener([this] {
            if (LEVEL_UP || Tutorial::TUTORIAL_IN_PROGRESS) return;
            ShowSettings();
        });
    // Touches become rays from the main camera, routed with the current state.
    auto ray = [](Vec3 pos) { return cam ? cam->ScreenPointToRay(pos) : Ray{}; };
    im->onLeftMouseDown = [this, ray](Vec3 pos) {
        Ray r = ray({pos.x, pos.y, 0});
        ticketsMenu->OnLeftMouseDown(r, pos, gameState);
        pyramidController->OnLeftMouseDown(r, pos, gameState);
    };
    im->onLeftMouse = [this, ray](Vec3 pos) {
        Ray r = ray({pos.x, pos.y, 0});
        ticketsMenu->OnLeftMouse(r, pos, gameState);
        pyramidController->OnLeftMouse(r, pos, gameState);
    };
    im->onLeftMouseUp = [this, ray](Vec3 pos) {
        Ray r = ray({pos.x, pos.y, 0});
        ticketsMenu->OnLeftMouseUp(r, gameState);
        pyramidController->OnLeftMouseUp(r, gameState);
    };
    // The buy and free-ticket actions of the ticket round; the narrow buy button forwards to the wide one, and back
    // goes one state back.
    OnClick(ui.buyTicketBtn, [this] { BuyTicket(); });
    OnClick(ui.freeTicketBtn_Bottom, [this] { FreeTicket(); });
    OnClick(ui.buyTicketBtn_Narrow, [this] { ui.buyTicketBtn->Click(); });
    OnClick(ui.backBtn, [this] { ReturnOneStateBack(); });
    // The floating mission and piggy-bank buttons, and the VIP bar, which opens the VIP cards.
    OnClick(floatMission->btn, [this] { OnDailyMissionFloatTap(); });
    OnClick(piggyBank->btn, [this] { OnPiggyBankFloatTap(); });
    OnClick(vip->topBarButton, [this] {
        if (vip->vipPopup) vip->vipPopup->Show_ClickPanel();
    });
}

}  // namespace quibb

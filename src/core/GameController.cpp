#include "core/GameController.h"

#include "core/CancelGameDialog.h"
#include "core/Delay.h"
#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/LoginDialog.h"
#include "core/PlayerManager.h"
#include "core/RateDialog.h"
#include "core/ScreenScaling.h"
#include "core/StorageFullDialog.h"
#include "core/TextUtils.h"
#include "core/UiUtils.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/DailyMissionsUI.h"
#include "meta/GameSettingsUI.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/PiggyBankPopupUI.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "minigames/BingoController.h"
#include "minigames/MultiplayerController.h"
#include "minigames/PyramidController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenManager.h"
#include "platform/text/Localization.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"
#include "services/SDKPart.h"
#include "services/SocialCenter.h"
#include "services/ZorvManager.h"
#include "tickets/FakeMessageGameplay.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/StatsUI.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

namespace {

void SetCanvasEnabled(Node* node, bool on) {
    if (node) node->AddCanvas().enabled = on;
}

bool CanvasEnabled(const Node* node) { return node && node->GetCanvas() && node->GetCanvas()->enabled; }

void SetActive(Node* node, bool on) {
    if (node) node->SetActive(on);
}

// Binds a button through the shared binding (nothing when the button is missing).
void OnClick(Button* button, std::function<void()> action) {
    if (button) UiUtils::OnClick(*button, std::move(action));
}

}  // namespace

void GameController::Awake() { game = this; }

void GameController::Start() {
    SetOverlay(true);
    if (loginDialog) loginDialog->Hide();
}

void GameController::Update() {
    if (im) im->UpdateInputs();
}

void GameController::OnDestroy() {
    if (game != this) return;
    game = nullptr;
    cam = nullptr;
    AUTOBUY = false;
    LEVEL_UP = false;
    _wasInit = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

void GameController::Init() {
    // 1.
    if (_wasInit) return;
    _wasInit = true;
    // 2.
    cam = &Engine::Get().MainCamera();
    if (scrScaling) scrScaling->Rescale();
    // 3.
    PlayerManager::Load();
    // 4.
    SetIntroCoinsXPVal();
    // 5.
    ReloadStateFromSettings();
    // 6.
    if (social) social->onSdkInitComplete = [this](bool loginStatus) { OnStartupComplete(loginStatus); };
    // 7.
    SDKPart::InitZorvSdk_Extern();
    // 8.
    if (im) im->Init();
    InputSetup();
    // 9.
    SetGameState(GameState::MENU_MAIN, true, false);
    // 10.
    if (settingsUI) settingsUI->Init(PlayerManager::Data());
    // 11. Warm the panel's buttons up once; the panel itself is hidden at that moment.
    Delay::Execute(
        *this,
        [this] {
            for (Button* b : {ui.buyTicketBtn, ui.buyTicketBtn_Narrow, ui.getBonusBtn, ui.freeTicketBtn_Bottom,
                              ui.checkWinBtn, ui.backBtn})
                if (b) b->SetActive(true);
        },
        1);
    // 12.
    SetCanvasEnabled(ui.adLoader, false);
    // 13.
    if (gs) gs->PlayMainMusic("MAIN");
    // 14.
    if (dailyMissionsUI) dailyMissionsUI->ReloadUI();
    // 15.
    if (bingoController) SetCanvasEnabled(bingoController->canvas, false);
    // 16.
    if (mainMenu) mainMenu->Show(nullptr, true);
    // 17.
    BindMainMenuButtons();
    // 18.
    StartXpBarShimmer();
    // 19.
    if (piggyBank) piggyBank->Init();
    if (statsUI) statsUI->Hide(true);
    // 20.
    if (storageFullUI)
        storageFullUI->SetYesClick([this] {
            storageFullUI->Hide(0.31f);
            PlayerManager::Save();
        });
    // 21.
    StartBarAnim();
    // 22.
    SetBlockUI(false);
}

void GameController::OnStartupComplete(bool loginStatus) {
    Log::Info(std::string("LOGIN: social.onManualLoginStatus ") + (loginStatus ? "True" : "False"));
    if (SDKPart::calledManual) return;
    SDKPart::calledManual = true;
    if (loginDialog) loginDialog->Hide();
    SetOverlay(false);

    PlayerData& p = PlayerManager::Data();
    if (p.gdprConsentAnswered == 1) {
        if (social) social->Auth(false);
        SetBlockUI(false);
        InputManager::BLOCK_INPUT = false;
        return;
    }
    // First run: consent is taken as given (nothing leaves the machine); the flags reach storage with the first
    // save after the tutorial, since saving is held while it runs.
    if (floatMission) SetCanvasEnabled(floatMission->canvas, false);
    if (piggyBank) SetCanvasEnabled(piggyBank->canvas, false);
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    p.gdprConsent = 1;
    p.gdprConsentAnswered = 1;
    SetBlockUI(true);
    InputManager::BLOCK_INPUT = true;
    PlayerManager::Save();
    AnalyticsEvents::GDPRYes();
    if (tutorial) {
        tutorial->SetStage(1);
        tutorial->onFirstStep = [this] { OnFirstStep(); };
    }
}

void GameController::OnFirstStep() {
    SetOverlay(true);
    if (!ticketsMenu) return;
    ticketsMenu->Init([this] {
        SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
        Delay::Execute(
            *this,
            [this] {
                Delay::Execute(*this, [this] { SetOverlay(false); }, 0.45f);
                SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
            },
            0.35f);
        Delay::Execute(
            *this,
            [this] {
                if (ui.buyTicketBtn) ui.buyTicketBtn->Click();
                if (mainMenu) mainMenu->Hide(nullptr, false);
            },
            1.15f);
    });
}

void GameController::BindMainMenuButtons() {
    if (!mainMenu) return;
    mainMenu->SetOnTicketsClick([this] {
        SetBlockUI(true);
        SetOverlay(true);
        Delay::Execute(
            *this,
            [this] {
                if (mainMenu) mainMenu->Hide(nullptr, false);
                if (!ticketsMenu) return;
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
        if (mainMenu) mainMenu->Hide(nullptr, false);
        if (bingoController) {
            SetCanvasEnabled(bingoController->canvas, true);
            bingoController->Init(true);
            bingoController->ShowSubmenu(0);
        }
        SetGameState(GameState::BINGO, true, false);
        Delay::Execute(
            *this,
            [this] {
                InputManager::BLOCK_INPUT = false;
                SetOverlay(false);
                if (tutorial) tutorial->SetStage_Bingo(0);
            },
            1.0f);
    });
    mainMenu->SetOnPyramidClick([this] {
        SetOverlay(true);
        Delay::Execute(
            *this,
            [this] {
                if (mainMenu) mainMenu->Hide(nullptr, false);
                if (!pyramidController) return;
                pyramidController->Init([this] {
                    SetGameState(GameState::PYRAMID, true, false);
                    Delay::Execute(
                        *this,
                        [this] {
                            SetOverlay(false);
                            if (pyramidController) pyramidController->PrepareInputForTicket();
                            if (tutorial) tutorial->SetStage_Pyramid(0);
                        },
                        0.15f);
                });
            },
            0.2f);
    });
}

void GameController::InputSetup() {
    // 1. The back key.
    if (im)
        im->RegisterKey(Key::Escape, [this] {
            if (LEVEL_UP || Tutorial::TUTORIAL_IN_PROGRESS) return;
            ReturnOneStateBack();
        });
    // 2. Settings: an added listener, not a replacement.
    if (ui.settingsBtn)
        ui.settingsBtn->OnClick().AddListener([this] {
            if (LEVEL_UP || Tutorial::TUTORIAL_IN_PROGRESS) return;
            ShowSettings();
        });
    // 3. Touches become rays from the main camera, routed with the current state.
    if (im) {
        auto ray = [](Vec3 pos) { return cam ? cam->ScreenPointToRay(pos) : Ray{}; };
        im->onLeftMouseDown = [this, ray](Vec3 pos) {
            Ray r = ray({pos.x, pos.y, 0});
            if (ticketsMenu) ticketsMenu->OnLeftMouseDown(r, pos, gameState);
            if (pyramidController) pyramidController->OnLeftMouseDown(r, pos, gameState);
        };
        im->onLeftMouse = [this, ray](Vec3 pos) {
            Ray r = ray({pos.x, pos.y, 0});
            if (ticketsMenu) ticketsMenu->OnLeftMouse(r, pos, gameState);
            if (pyramidController) pyramidController->OnLeftMouse(r, pos, gameState);
        };
        im->onLeftMouseUp = [this, ray](Vec3 pos) {
            Ray r = ray({pos.x, pos.y, 0});
            if (ticketsMenu) ticketsMenu->OnLeftMouseUp(r, gameState);
            if (pyramidController) pyramidController->OnLeftMouseUp(r, gameState);
        };
    }
    // 4.-7. The buy and free-ticket actions come with the ticket round; the narrow buy button forwards to the wide
    // one, and back goes one state back.
    OnClick(ui.buyTicketBtn_Narrow, [this] {
        if (ui.buyTicketBtn) ui.buyTicketBtn->Click();
    });
    OnClick(ui.backBtn, [this] { ReturnOneStateBack(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Locks and settings

bool GameController::BlockUI() { return game && CanvasEnabled(game->ui.fullBlockUI); }

void GameController::SetBlockUI(bool blocked) {
    if (game) SetCanvasEnabled(game->ui.fullBlockUI, blocked);
}

bool GameController::SoundsOn() { return PlayerManager::playerData() && PlayerManager::playerData()->sounds == 1; }

void GameController::ReloadStateFromSettings() {
    if (game && game->gs) {
        if (SoundsOn())
            game->gs->RestoreSounds();
        else
            game->gs->StopAllSounds();
    }
    ApplyFrameRateSetting();
}

void GameController::ApplyFrameRateSetting() {
    const PlayerData* p = PlayerManager::playerData();
    Engine::Get().GetTime().targetFrameRate = p && p->power_saver == 1 ? 30 : 60;
}

void GameController::SetSettingsBtns(bool active) {
    if (ui.settingsBtn) ui.settingsBtn->SetInteractable(active);
}

Vec2 GameController::CanvasSize() const {
    return mainMenu && mainMenu->canvas ? mainMenu->canvas->SizeDelta() : Vec2{1080, 1920};
}

void GameController::InitZorvSDK() { SDKPart::InitZorvSdk_Extern(); }

void GameController::ShowGDPR() {
    if (floatMission) SetCanvasEnabled(floatMission->canvas, false);
    if (piggyBank) SetCanvasEnabled(piggyBank->canvas, false);
    InputManager::BLOCK_INPUT = true;
    if (loginDialog && !loginDialog->IsShown()) AnalyticsEvents::GDPRShown();
    if (loginDialog) loginDialog->Show();
}

void GameController::SetOverlay(bool on) { SetCanvasEnabled(ui.menuToGameLoading(), on); }

void GameController::MenuInterstitial() { AdsManager::ShowInterstitial("menu"); }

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
    if (ticketsMenu && ticketsMenu->menuScrollFollower) ticketsMenu->menuScrollFollower->SetLocalPosition({});
}

void GameController::PrepareInputForSelectedTicket() {
    if (im && ticketsMenu) im->PrepareInputForTicket(ticketsMenu->SelectedTicket());
}

void GameController::TuckFloatButtons() {
    if (floatMission) floatMission->Hide_Partial(0, false);
    if (piggyBank) piggyBank->Hide_Partial(0, false);
}

// ---------------------------------------------------------------------------------------------------------------
// The state machine

void GameController::SetGameState(GameState newGameState, bool showBottomPanel, bool forceState) {
    if (newGameState == gameState && !forceState) return;
    if (!forceState) previousGameState = gameState;
    gameState = newGameState;
    Log::Debug(std::string("GameState: ") + ToString(newGameState));
    switch (newGameState) {
        case GameState::MENU_MAIN: EnterMenuMain(); break;
        case GameState::MENU_TICKETS_SCROLL: EnterTicketsScroll(); break;
        case GameState::MENU_TICKETS_ZOOM: EnterTicketsZoom(showBottomPanel); break;
        case GameState::GAME_SCRATCH: EnterGameScratch(); break;
        case GameState::TICKET_DETAIL: EnterTicketDetail(); break;
        case GameState::BINGO: EnterBingo(); break;
        case GameState::PYRAMID: EnterPyramid(); break;
        case GameState::PYRAMID_SCRATCH: EnterPyramidScratch(); break;
        case GameState::PYRAMID_SELECT_SYMBOL: EnterPyramidSelectSymbol(); break;
        case GameState::GAME_SCRATCH_VERSUS: EnterScratchVersus(forceState); break;
        case GameState::PYRAMID_TICKET_DETAIL:
        case GameState::NULL_: break;
    }
}

void GameController::EnterMenuMain() {
    // 1.
    if (vip) vip->Hide(0.15f);
    buttonStateQ_.clear();
    // 2.
    if (pyramidController) SetActive(pyramidController->pickSymbolText, false);
    if (gs) gs->PlayMainMusic("MAIN");
    // 3.
    SetSettingsBtns(true);
    if (mainMenu) mainMenu->Show(nullptr, false);
    if (ticketsMenu) ticketsMenu->ticketsListCanvasEnabled = false;
    // 4.
    if (!Tutorial::TUTORIAL_IN_PROGRESS && SDKPart::InitCompleted) SetOverlay(false);
    // 5.
    ShowBackground(false);
    // 6. At start-up (coming from NULL) everything is hidden at once.
    const bool startup = previousGameState == GameState::NULL_;
    const float t = startup ? 0.0f : 0.24f;
    HidePiggyBankPopup(t);
    HideSettings(t);
    HideDailyMissions(t);
    if (cancelUI) cancelUI->Hide(t);
    if (rateDialog) rateDialog->Hide(t);
    if (storageFullUI) storageFullUI->Hide(t);
    HideBottomPanel(nullptr, startup ? 0.0f : 0.15f);
    // 7.
    if (previousGameState == GameState::TICKET_DETAIL && statsUI) statsUI->Hide(false);
    // 8.
    if (ticketsMenu) {
        ticketsMenu->HideZoomUI();
        if (Tutorial::TUTORIAL_IN_PROGRESS) {
            ticketsMenu->Reparent();
            if (Ticket* t2 = ticketsMenu->SelectedTicket()) {
                ResetMask(t2);
                t2->SetTicketCodeString("????????");
            }
        }
        // 9.
        SetActive(ticketsMenu->ticketsListGO, false);
    }
    // 10.
    if (ZorvManager::Instance() && ZorvManager::Instance()->IsInitialized()) MenuInterstitial();
    // 11.
    if (PlayerManager::playerData() && PlayerManager::Data().gdprConsentAnswered == 1) {
        if (floatMission) SetCanvasEnabled(floatMission->canvas, true);
        if (piggyBank) SetCanvasEnabled(piggyBank->canvas, true);
    }
    TuckFloatButtons();
}

void GameController::EnterTicketsScroll() {
    // 1.
    TuckFloatButtons();
    if (ticketsMenu) ticketsMenu->ticketsListCanvasEnabled = true;
    if (mainMenu) mainMenu->Hide(nullptr, false);
    if (ticketsMenu) SetActive(ticketsMenu->ticketsListGO, true);
    // 2.
    if (ticketsMenu) {
        ticketsMenu->DestroyTicketsRotator();
        ticketsMenu->HideZoomUI();
        ticketsMenu->ShowScrollUI();
        ticketsMenu->HideWinGrids();
    }
    if (TicketsZoomer_) TicketsZoomer_->SetMenuScrollState();
    if (gs) gs->PlayMainMusic("MAIN");
    // 3.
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
    // 4.
    HideBottomPanel(nullptr, 0.15f);
    ShowBottomPanel(BottomButtonsState::MENU_TICKETS_SCROLL, nullptr, 0.15f);
    // 5.
    if (!LEVEL_UP && !InputManager::BLOCK_INPUT) MenuInterstitial();
}

void GameController::EnterTicketsZoom(bool showBottomPanel) {
    Ticket* selected = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr;
    // 1.
    if (vip) {
        vip->SetVipCardLevel(selected ? selected->ID() : -1);
        vip->Show();
    }
    // 2.
    if (selected) selected->FadeOutOverlay(0.4f);
    TuckFloatButtons();
    if (im) im->HideHandParent();
    if (gs) gs->PlayMainMusic("NULL");
    handCoroutineAnim.Cancel();
    // 3.
    if (ticketsMenu) {
        ticketsMenu->ShowZoomUI(!Tutorial::TUTORIAL_IN_PROGRESS);
        ticketsMenu->HideScrollUI(false, 0.25f);
        ticketsMenu->HideWinGrids();
    }
    // 4.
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
    // 5.
    if (selected && ticketsMenu) {
        const std::string price = TextUtils::SeparateTousands(selected->Price());
        if (ticketsMenu->buyTicketWidePriceTxt) ticketsMenu->buyTicketWidePriceTxt->SetText(price);
        if (ticketsMenu->buyTicketNarrowPriceTxt) ticketsMenu->buyTicketNarrowPriceTxt->SetText(price);
    }
    // 6.
    const bool free = selected && selected->Price() == 0;
    HideBottomPanel(
        [this, showBottomPanel, free] {
            // The flag only chooses between the two panels: without it even a free ticket offers the buy panel.
            ShowBottomPanel(showBottomPanel && free ? BottomButtonsState::GET_FREE_TICKET
                                                    : BottomButtonsState::BUY_TICKET);
        },
        0.15f);
    // 7.
    if (TicketsZoomer_)
        TicketsZoomer_->SetMenuZoomState([this] {
            PrepareInputForSelectedTicket();
        });
}

void GameController::EnterGameScratch() {
    Ticket* selected = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr;
    // 1.
    TuckFloatButtons();
    if (ticketsMenu) ticketsMenu->HideZoomUI();
    if (selected) selected->ShowWinGrid();
    if (gs) gs->Begin();
    // 2.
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
    // 3.
    if (ticketsMenu) ticketsMenu->DestroyTicketsRotator();
    if (scratchMask && selected) scratchMask->SetParticleColor(selected->particlesColor);
    // 4.-5. The fresh mask, then the round itself (drawn by the ticket round once it exists) and the zoom.
    if (scratchMask)
        scratchMask->CreateMaskTexture(selected, [this] {
            if (TicketsZoomer_)
                TicketsZoomer_->SetGameplayZoomState(false, [this] {
                    PrepareInputForSelectedTicket();
                });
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
    // 1.
    if (im) im->HideHandParent();
    if (gs) gs->PlayMainMusic("NULL");
    handCoroutineAnim.Cancel();
    if (ticketsMenu) {
        ticketsMenu->HideScrollUI(false, 0.25f);
        ticketsMenu->HideWinGrids();
    }
    // 2.
    if (floatMission) floatMission->Hide_Full(0, false);
    if (piggyBank) piggyBank->Hide_Full(0, false);
    if (ticketsMenu) ticketsMenu->HideZoomUI();
    if (gs) gs->Begin();
    // 3.
    HideBottomPanel(nullptr, 0.15f);
    // 4.
    OnClick(ui.checkWinBtn, [this] {
        HideBottomPanel(nullptr, 0.15f);
        InputManager::BLOCK_INPUT = true;
        if (Ticket* t = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr; t && t->foregroundImage)
            t->foregroundImage->SetEnabled(false);
        if (mp) mp->nextStepWait = false;
    });
    // 5.
    if (!forced && TicketsZoomer_)
        TicketsZoomer_->SetGameplayZoomState(false, [this] {
            PrepareInputForSelectedTicket();
        });
}

// ---------------------------------------------------------------------------------------------------------------
// Bottom panel

void GameController::HideAllBottoms() {
    for (Button* b : {ui.buyTicketBtn, ui.buyTicketBtn_Narrow, ui.getBonusBtn, ui.getBonusBtn_Narrow,
                      ui.freeTicketBtn_Bottom, ui.checkWinBtn, ui.backBtn, ui.bottomMenuBtn})
        if (b) b->SetActive(false);
    for (Node* n : {ui.settingsIndicator_Bottom, ui.dailyMissionsIndicator_Bottom, ui.ticketListAutobuy_Bottom,
                    ui.piggyBankIndicator_Bottom, ui.statisticsIndicator_Bottom, ui.vipPopupIndicator_Bottom,
                    ui.profileAvatarSelector_Bottom, ui.slotMachine_Bottom, ui.multiplayerPlayBtn_Bottom,
                    ui.multiplayerResultBtn_Bottom})
        SetActive(n, false);
}

void GameController::ShowBottomPanel(BottomButtonsState state, std::function<void()> onComplete, float time) {
    if (state == BottomButtonsState::HIDDEN) {
        HideBottomPanel(nullptr, 0.15f);
        return;
    }
    Node* panel = ui.bottomBtnPanel;
    SetCanvasEnabled(ui.bottomBtnPanelCanvas, true);
    if (panel) {
        Engine::Get().Tweens().KillTweensOf(*panel);
        Engine::Get()
            .Tweens()
            .To(
                *panel, [panel] { return panel->AnchoredPosition().y; },
                [panel](float y) { panel->SetAnchoredPosition({panel->AnchoredPosition().x, y}); }, 0.0f, time)
            .OnComplete(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
    if (state == buttonsState) return;
    if (buttonStateQ_.empty())
        buttonStateQ_.push_back(buttonsState);
    else if (buttonsState != buttonStateQ_.back() && buttonsState != BottomButtonsState::HIDDEN)
        buttonStateQ_.push_back(buttonsState);
    HideAllBottoms();
    buttonsState = state;
    auto show = [](auto* n) {
        if (n) n->SetActive(true);
    };
    switch (state) {
        case BottomButtonsState::BUY_TICKET: show(ui.buyTicketBtn); show(ui.backBtn); break;
        case BottomButtonsState::GET_FREE_TICKET: show(ui.freeTicketBtn_Bottom); show(ui.backBtn); break;
        case BottomButtonsState::CHECK_WIN: show(ui.checkWinBtn); break;
        case BottomButtonsState::CHECK_WIN_BONUS: show(ui.backBtn); show(ui.buyTicketBtn); break;
        case BottomButtonsState::SETTINGS_INDICATOR: show(ui.backBtn); show(ui.settingsIndicator_Bottom); break;
        case BottomButtonsState::MENU_TICKETS_SCROLL: show(ui.backBtn); show(ui.ticketListAutobuy_Bottom); break;
        case BottomButtonsState::MENU_DAILY_MISSIONS: show(ui.backBtn); show(ui.dailyMissionsIndicator_Bottom); break;
        case BottomButtonsState::MENU_PIGGY_BANK: show(ui.backBtn); show(ui.piggyBankIndicator_Bottom); break;
        case BottomButtonsState::MENU_TICKET_DETAIL: show(ui.backBtn); show(ui.statisticsIndicator_Bottom); break;
        case BottomButtonsState::VIP_POPUP: show(ui.backBtn); show(ui.vipPopupIndicator_Bottom); break;
        case BottomButtonsState::PROFILE_AVATAR_NAME_SELECTOR:
            show(ui.backBtn);
            show(ui.profileAvatarSelector_Bottom);
            break;
        case BottomButtonsState::SLOT_MACHINE_POPUP: show(ui.backBtn); show(ui.slotMachine_Bottom); break;
        case BottomButtonsState::MULTIPLAYER_START: show(ui.backBtn); show(ui.multiplayerPlayBtn_Bottom); break;
        case BottomButtonsState::MULTIPLAYER_RESULT: show(ui.backBtn); show(ui.multiplayerResultBtn_Bottom); break;
        case BottomButtonsState::NULL_:
        case BottomButtonsState::HIDDEN: break;
    }
}

void GameController::HideBottomPanel(std::function<void()> onComplete, float time) {
    Node* panel = ui.bottomBtnPanel;
    buttonsState = BottomButtonsState::HIDDEN;
    if (!panel) {
        if (onComplete) onComplete();
        return;
    }
    Engine::Get().Tweens().KillTweensOf(*panel);
    Engine::Get()
        .Tweens()
        .To(
            *panel, [panel] { return panel->AnchoredPosition().y; },
            [panel](float y) { panel->SetAnchoredPosition({panel->AnchoredPosition().x, y}); }, -180.0f, time)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            SetCanvasEnabled(ui.bottomBtnPanelCanvas, false);
            if (onComplete) onComplete();
        });
}

BottomButtonsState GameController::previousButtonsState() {
    if (buttonStateQ_.empty()) return BottomButtonsState::HIDDEN;
    BottomButtonsState top = buttonStateQ_.back();
    buttonStateQ_.pop_back();
    return top;
}

// Overlays: each hide waits its time plus 0.05 s and then clears the input lock.
void GameController::AfterOverlayClosed(float time, std::function<void()> onComplete) {
    Delay::Execute(
        *this,
        [onComplete = std::move(onComplete)] {
            InputManager::BLOCK_INPUT = false;
            if (onComplete) onComplete();
        },
        time + 0.05f);
}

void GameController::HideSettings(float time, std::function<void()> onComplete) {
    if (settingsUI) settingsUI->HideSettings(time);
    AfterOverlayClosed(time, std::move(onComplete));
}

void GameController::HideDailyMissions(float time, std::function<void()> onComplete) {
    if (floatMission) floatMission->RestorePrevious(0);
    if (piggyBank) piggyBank->RestorePrevious(0);
    if (dailyMissionsUI) dailyMissionsUI->Hide(time);
    AfterOverlayClosed(time, std::move(onComplete));
}

void GameController::HidePiggyBankPopup(float time, std::function<void()> onComplete) {
    if (piggyBankPopupUI) piggyBankPopupUI->Hide(time);
    AfterOverlayClosed(time, std::move(onComplete));
}

// The settings screen and the back key's priority list come with the overlays; until then neither acts.
void GameController::ShowSettings() {}
void GameController::ReturnOneStateBack() {}

// ---------------------------------------------------------------------------------------------------------------
// Top bar

void GameController::SetIntroCoinsXPVal() {
    const PlayerData& p = PlayerManager::Data();
    if (ui.coinsText) ui.coinsText->SetText(TextUtils::SeparateTousands(p.currentMoney.Get()));
    if (ui.diamondsText) ui.diamondsText->SetText(TextUtils::SeparateTousands(p.currentDiamonds.Get()));
    RefreshXpValueUI();
}

void GameController::RefreshXpValueUI() {
    if (!PlayerManager::playerData()) return;
    const PlayerData& p = PlayerManager::Data();
    if (ui.currentLevel) {
        Localization& loc = Localization::Shared();
        ui.currentLevel->SetText(loc.ToUpper(loc.Translate("LEVEL")) + " " + std::to_string(p.currentLevel.Get()));
    }
    SetXPMeter(PlayerManager::GetCurrentXpAmountForLevel(), PlayerManager::GetXpForNextLevel(p.currentLevel));
}

void GameController::SetXPMeter(int current, int max) {
    SetXPMeter(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f);
}

void GameController::SetXPMeter(float pct) {
    const float fraction = Mathf::Clamp01(pct);
    if (ui.xpProgressBar_Mask) ui.xpProgressBar_Mask->SetSizeDelta({fraction * 267.0f, 57.0f});
}

void GameController::StartXpBarShimmer() {
    if (!ui.xpProgressLoadingBars) return;
    Material& m = ui.xpProgressLoadingBars->GetMaterial();
    uvOffset = m.GetFloat("_UvOffsetX");
    Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        if (!ui.xpProgressLoadingBars) return false;
        // Per frame, not scaled by time.
        uvOffset -= 0.001f;
        ui.xpProgressLoadingBars->GetMaterial().SetFloat("_UvOffsetX", uvOffset);
        return true;
    });
}

void GameController::StartBarAnim() {
    StopBarAnim();
    if (!yellowStripeOffsetMaterial) return;
    uvOffsetTasks = yellowStripeOffsetMaterial->GetFloat("_UvOffsetX");
    barAnimCoroutine = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        if (!yellowStripeOffsetMaterial) return false;
        uvOffsetTasks -= 0.05f * Engine::Get().GetTime().deltaTime;
        if (uvOffsetTasks < -1) uvOffsetTasks += 1;
        yellowStripeOffsetMaterial->SetFloat("_UvOffsetX", uvOffsetTasks);
        if (mainMenu && mainMenu->CanvasEnabled() && mainMenu->missionStripeMaterial)
            mainMenu->missionStripeMaterial->SetFloat("_UvOffsetX", uvOffsetTasks);
        return true;
    });
}

void GameController::StopBarAnim() { barAnimCoroutine.Cancel(); }

// Reward grants come with the ticket round.
void GameController::OnDiamondsRewardGrant(uint64_t, bool) {}
void GameController::OnCoinsRewardGrant(uint64_t, bool) {}
void GameController::OnRemoveAdsGrant() {}

}  // namespace quibb

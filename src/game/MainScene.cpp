#include "game/MainScene.h"

#include "core/AntiCheatUtils.h"
#include "core/CancelGameDialog.h"
#include "core/DialogLayouts.h"
#include "core/GameSounds.h"
#include "core/GameStatic.h"
#include "core/IngameNotifications.h"
#include "core/InputManager.h"
#include "core/LoginDialog.h"
#include "core/Particles3D.h"
#include "core/RateDialog.h"
#include "core/SaveNoticeDialog.h"
#include "core/ScreenScaling.h"
#include "core/StorageFullDialog.h"
#include "core/UiKit.h"
#include "game/GameController.h"
#include "game/ShellViews.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/DailyMissionsUI.h"
#include "meta/DailyMissionsView.h"
#include "meta/GameSettingsUI.h"
#include "meta/MainMenuUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/PiggyBankPopupUI.h"
#include "meta/PiggyBankView.h"
#include "meta/Tutorial.h"
#include "meta/VipCardsPopup.h"
#include "meta/VipController.h"
#include "meta/VipView.h"
#include "minigames/bingo/BingoController.h"
#include "minigames/bingo/BingoView.h"
#include "minigames/pyramid/PyramidController.h"
#include "minigames/pyramid/PyramidView.h"
#include "minigames/slots/SlotMachine.h"
#include "minigames/slots/SlotMachineView.h"
#include "minigames/versus/MultiplayerController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/UISystem.h"
#include "record/PlayerManager.h"
#include "services/AdPlaceholderScreen.h"
#include "services/AnalyticsEvents.h"
#include "services/AppController.h"
#include "services/SocialCenter.h"
#include "services/ZorvManager.h"
#include "tickets/FakeMessageGameplay.h"
#include "tickets/ResultScreen.h"
#include "tickets/ResultScreenNew.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/StatsUI.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

namespace {

void SetLayerRecursive(Node& n, int layer) {
    n.SetLayer(layer);
    for (auto& c : n.Children()) SetLayerRecursive(*c, layer);
}

template <class T>
T& System(Node& parent, const char* name) {
    return parent.AddChild<Node>(name).AddComponent<T>();
}

// The game's side of the player record: the tickets of the list it keeps statistics for, and what the game does on
// each of its events. The listeners reach the game through GameController::game, so an event raised once the
// controller is gone does nothing; they are dropped with the game statics when the scene ends.
void WireRecord(const TicketsMenu& menu) {
    std::vector<PlayerManager::ListedTicket> listed;
    for (const Ticket* t : menu.tickets)
        if (t && t->ticketData) listed.push_back({t->ID(), t->ticketData->winPrices.size()});
    PlayerManager::listedTickets = std::move(listed);
    PlayerManager::onStorageFull.AddListener([] {
        if (GameController::game) GameController::game->storageFullUI->Show();
    });
    PlayerManager::onRecordNotice.AddListener([](const PreferenceStore::Notice& notice) {
        if (GameController::game) GameController::game->saveNoticeUI->Tell(notice);
    });
    PlayerManager::onLanguageSwitched.AddListener([] {
        if (GameController::game) GameController::game->RefreshXpValueUI();
    });
    PlayerManager::onCoinsAdded.AddListener(&AnalyticsEvents::EconomyEventCoins);
    PlayerManager::onDiamondsAdded.AddListener(&AnalyticsEvents::EconomyEventDiamonds);
}

}  // namespace

void MainSceneLifetime::OnDestroy() {
    GameStatics::ResetAll();
}

GameController& MainScene::Build(Node& root) {
    Engine::Get().MainCamera().SetOrthographicSize(kCameraHalfHeight);
    // The application object, the service hub and the connectivity checker come first, as separate objects.
    AppController& app = System<AppController>(root, "AppController");
    ZorvManager& hub = System<ZorvManager>(root, "ZorvManager");
    System<AntiCheatUtils>(root, "AntiCheatUtils");

    Node& systems = root.AddChild<Node>("GameController");
    GameController& game = systems.AddComponent<GameController>();
    app.startGame = [&game] { game.Init(); };
    game.pm = &systems.AddComponent<PlayerManager>();
    game.im = &systems.AddComponent<InputManager>();
    game.gs = &System<GameSounds>(systems, "GameSounds");
    game.gs->soundSwitch = &GameController::SoundsOn;
    game.social = &System<SocialCenter>(systems, "SocialCenter");
    game.scrScaling = &System<ScreenScaling>(systems, "ScreenScaling");
    game.TicketsZoomer_ = &System<TicketsZoomer>(systems, "TicketsZoomer");
    game.ticketsMenu = &System<TicketsMenu>(systems, "TicketsMenu");
    game.scratchMask = &System<ScratchTextureMask>(systems, "ScratchTextureMask");
    game.resultScreen = &System<ResultScreenNew2>(systems, "ResultScreen");
    game.resultScreen->ticketsMenu = game.ticketsMenu;
    game.TicketsZoomer_->ticketsMenu = game.ticketsMenu;
    game.bingoController = &System<BingoController>(systems, "BingoController");
    game.pyramidController = &System<PyramidController>(systems, "PyramidController");
    game.slotMachine = &System<SlotMachine>(systems, "SlotMachine");
    game.mp = &System<MultiplayerController>(systems, "MultiplayerController");
    game.vip = &System<VipController>(systems, "VipController");
    game.settingsUI = &System<GameSettingsUI>(systems, "GameSettingsUI");
    SocialCenter::profileView = game.settingsUI;
    game.tutorial = &System<Tutorial>(systems, "Tutorial");
    game.cancelUI = &System<CancelGameDialog>(systems, "CancelGameDialog");
    game.storageFullUI = &System<StorageFullDialog>(systems, "StorageFullDialog");
    game.saveNoticeUI = &System<SaveNoticeDialog>(systems, "SaveNoticeDialog");
    game.rateDialog = &System<RateDialog>(systems, "RateDialog");
    game.loginDialog = &System<LoginDialog>(systems, "LoginDialog");
    // The local ad stand-in and its placeholder screen; the hub's ads manager shows its ads.
    AdPlaceholderScreen& adScreen = System<AdPlaceholderScreen>(systems, "AdPlaceholderScreen");
    hub.adService = adScreen.Service();

    // The screens on the main canvas, back to front.
    Node& canvas = root.AddChild<Node>("MainCanvas");
    canvas.AddCanvas().SetSortingLayer("Default");
    UiKit::Stretch(canvas);
    game.scrScaling->mainCanvas = &canvas;
    game.yellowStripeOffsetMaterial = std::make_shared<Material>();
    game.yellowStripeOffsetMaterial->SetFloat("_UvOffsetX", 0);
    GameUIReferences& ui = game.ui;
    BuildBackdrops(canvas, ui);
    game.mainMenu = &BuildMainMenu(canvas, game.social, nullptr);
    BuildBingo(canvas, *game.bingoController);
    BuildPyramid(root, canvas, *game.pyramidController);
    BuildTopBar(canvas, ui);
    BuildVipBar(canvas, *game.vip);
    BuildVipMenuBadge(game.mainMenu->GetNode(), *game.vip);
    BuildBottomPanel(canvas, ui, game.ticketsMenu->ui);
    BuildTicketsView(root, canvas, *game.ticketsMenu, *game.TicketsZoomer_, *game.im, *game.scratchMask);
    game.ticketsMenu->versusTierLocked = &MultiplayerController::IsTierLocked;
    game.mp->tm = game.ticketsMenu;
    game.mp->zoomer = game.TicketsZoomer_;
    game.mp->stm = game.scratchMask;
    BuildVersus(canvas, *game.mp, System<MultiplayerUI>(systems, "MultiplayerUI"),
                game.ticketsMenu->ui.canvasGroup_ScrollMenu);
    WireRecord(*game.ticketsMenu);
    game.statsUI = &BuildStats(systems, canvas, *game.ticketsMenu);
    // The daily missions: the floating button, then the panel above it.
    game.floatMission = &BuildDailyMissionFloatButton(canvas, game.tutorial);
    game.dailyMissionsUI = &BuildDailyMissions(
        canvas, {game.mainMenu, game.floatMission, game.ticketsMenu, game.tutorial, game.yellowStripeOffsetMaterial});

    // The piggy bank: the floating button, then its page; a break pays through the game's grants.
    game.piggyBank = &BuildPiggyBankFloatButton(canvas);
    game.piggyBankPopupUI = &BuildPiggyBankPopup(canvas, *game.piggyBank);
    game.piggyBankPopupUI->grantCoins = [&game](uint64_t coins) { game.OnCoinsRewardGrant(coins, true); };
    game.piggyBankPopupUI->grantDiamonds = [&game](uint64_t diamonds) { game.OnDiamondsRewardGrant(diamonds, true); };

    game.fakeMessage = &BuildFakeMessage(systems, canvas);
    game.slotMachine->tutorial = game.tutorial;
    BuildSlotMachine(canvas, *game.slotMachine, {game.mainMenu->mainUI.permanentAnchorRT, game.tutorial, game.gs});
    // The VIP cards over the play screens; their rewards reach the game's ad removal and the slot machine.
    VipCardsPopup& vipCards = BuildVipCards(root, canvas, *game.vip, game.tutorial);
    vipCards.removeAdsGrant = [&game] { game.OnRemoveAdsGrant(); };
    vipCards.reloadSlotTexts = [&game] { game.slotMachine->ReloadTexts(0.25f); };
    // The tutorial overlay, above the screens whose controls its stages raise.
    Tutorial& tutorial = BuildTutorial(canvas, *game.tutorial);
    tutorial.ticketsMenu = game.ticketsMenu;
    tutorial.vip = game.vip;
    tutorial.vipCards = &vipCards;
    if (const Canvas* panel = ui.bottomBtnPanelCanvas ? ui.bottomBtnPanelCanvas->GetCanvas() : nullptr) {
        tutorial.bottomPanelLayer = panel->SortingLayer();
        tutorial.bottomPanelOrder = panel->SortingOrder();
        tutorial.bottomPanelOverride = panel->OverrideSorting();
    }
    BuildAdLoader(canvas, ui);
    BuildNotifications(systems, canvas);
    BuildResultScreen(canvas, *game.resultScreen);
    game.resultScreenNew = &BuildResultScreenNew(systems, canvas, *game.ticketsMenu);
    game.resultScreenOld = &BuildResultScreenOld(systems, canvas);
    game.resultScreenOld->hideFloatButtons = [&game] {
        if (game.floatMission) game.floatMission->Hide_Full(0, false);
        if (game.piggyBank) game.piggyBank->Hide_Full(0, false);
    };
    BuildParticles3D(canvas);
    ui.menuLoader = &BuildLoadingOverlay(canvas);
    DialogLayouts::Build(canvas, *game.loginDialog, *game.cancelUI, *game.rateDialog, *game.storageFullUI,
                         *game.saveNoticeUI, ui);
    adScreen.Build(canvas, ui.adLoader);

    BuildBlockLayer(canvas, ui);
    // The float buttons and the loading overlay come on in the scene's first frames: their drawings are made while
    // the scene waits behind the logo (the scene's own walk leaves out their canvases, which are off then).
    UISystem& uiSystem = Engine::Get().UI();
    for (Node* early : {game.floatMission->canvas, game.piggyBank->canvas, ui.menuLoader})
        if (early) uiSystem.PrepareDrawings(*early);
    BingoController& bingo = *game.bingoController;
    bingo.vip = game.vip;
    bingo.piggyBank = game.piggyBank;
    bingo.piggyBankPopup = game.piggyBankPopupUI;
    bingo.settingsUI = game.settingsUI;
    bingo.dailyMissionsUI = game.dailyMissionsUI;
    bingo.cancelUI = game.cancelUI;
    bingo.tutorial = game.tutorial;
    PyramidController& pyramid = *game.pyramidController;
    pyramid.vip = game.vip;
    pyramid.piggyBank = game.piggyBank;
    pyramid.tutorial = game.tutorial;

    // Interface objects are on the UI layer, so presses that land on them stay away from the game.
    SetLayerRecursive(canvas, 5);
    game.CheckReferences();
    // Last child of the scene, so its end comes after every other object's own OnDestroy.
    root.AddChild<Node>("MainSceneLifetime").AddComponent<MainSceneLifetime>();
    return game;
}

}  // namespace quibb

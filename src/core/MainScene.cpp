#include "core/MainScene.h"

#include "core/AntiCheatUtils.h"
#include "core/CancelGameDialog.h"
#include "core/DialogLayouts.h"
#include "core/GameController.h"
#include "core/GameSounds.h"
#include "core/GameStatic.h"
#include "core/IngameNotifications.h"
#include "core/InputManager.h"
#include "core/LoginDialog.h"
#include "core/RateDialog.h"
#include "core/ScreenScaling.h"
#include "core/StorageFullDialog.h"
#include "core/UiKit.h"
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
#include "minigames/SlotMachine.h"
#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/BlockLayer.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/Panel.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"
#include "services/AdPlaceholderScreen.h"
#include "services/AnalyticsEvents.h"
#include "services/AppController.h"
#include "services/SDKPart.h"
#include "services/SocialCenter.h"
#include "services/ZorvManager.h"
#include "tickets/FakeMessageGameplay.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/StatsUI.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketCatalog.h"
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

// The top bar: coins and diamonds counters, the level badge with its experience bar, the settings button.
void BuildTopBar(Node& canvas, GameUIReferences& ui) {
    // Its own canvas on the menus' layer, so the ticket cards scroll under it.
    Node& barCanvas = UiKit::MakeCanvas(canvas, "TopBarCanvas", "MainMenu", 10);
    Node& bar = barCanvas.AddChild<Node>("TopBar");
    UiKit::StretchTop(bar, kTopBarHeight);
    // A strip of the backdrop behind the counters, so the cards scrolling under the bar stay out of sight; it
    // reaches above the screen for letterboxed windows.
    Panel& strip = bar.AddChild<Panel>("TopBarStrip");
    strip.SetGradient(UiKit::BackdropTop, UiKit::BackdropTop.WithAlpha(0.94f));
    strip.SetRaycastTarget(false);
    UiKit::Stretch(strip);
    strip.SetSizeDelta({400, 200});
    strip.SetAnchoredPosition({0, 100});

    Panel& coins = UiKit::MakePill(bar, "CoinsCounter", {330, 96}, Color(0, 0, 0, 0.35f), UiKit::Gold);
    UiKit::Place(coins, UiKit::Left, {40, -10});
    UiKit::Place(UiKit::MakeIcon(coins, "CoinIcon", "coin", {104, 104}), UiKit::Left, {-18, 0});
    ui.coinsText = &UiKit::MakeLabel(coins, "CoinsText", "0", UiKit::Body, true, UiKit::Gold);
    UiKit::Stretch(*ui.coinsText);
    ui.coinsText->SetAnchoredPosition({34, 0});
    ui.coinsText->SetSizeDelta({-90, 0});

    Panel& gems = UiKit::MakePill(bar, "DiamondsCounter", {260, 96}, Color(0, 0, 0, 0.35f), UiKit::Cyan);
    UiKit::Place(gems, UiKit::Left, {410, -10});
    UiKit::Place(UiKit::MakeIcon(gems, "DiamondIcon", "diamond", {96, 96}), UiKit::Left, {-14, 0});
    ui.diamondsText = &UiKit::MakeLabel(gems, "DiamondsText", "0", UiKit::Body, true, UiKit::Cyan);
    UiKit::Stretch(*ui.diamondsText);
    ui.diamondsText->SetAnchoredPosition({30, 0});
    ui.diamondsText->SetSizeDelta({-80, 0});

    Node& level = bar.AddChild<Node>("LevelBadge");
    level.SetSizeDelta({kXpBarWidth, 130});
    UiKit::Place(level, UiKit::Right, {-150, -10});
    ui.currentLevel = &UiKit::MakeLabel(level, "LevelText", "", UiKit::Small);
    ui.currentLevel->SetSizeDelta({kXpBarWidth, 50});
    UiKit::Place(*ui.currentLevel, UiKit::Top);
    Panel& track =
        UiKit::MakePill(level, "XpBarTrack", {kXpBarWidth, kXpBarHeight}, Color(0, 0, 0, 0.45f), Color(1, 1, 1, 0.25f));
    UiKit::Place(track, UiKit::Bottom, {0, 10});
    Panel& fill = track.AddChild<Panel>("XpBarFill");
    fill.SetGradient(Color::FromHex(0xFFE27A), Color::FromHex(0xF5A623));
    fill.SetCornerRadius(28);
    fill.SetRaycastTarget(false);
    UiKit::Place(fill, UiKit::Left);
    fill.SetSizeDelta({0, kXpBarHeight});
    ui.xpProgressBar_Mask = &fill;
    // The stripes span the whole track and show only inside the fill, so they keep their spacing as it grows; the
    // material's offset scrolls them.
    RectMask& clip = fill.AddChild<RectMask>("XpBarStripesClip");
    clip.SetRaycastTarget(false);
    UiKit::Stretch(clip, 6);
    Image& sheen = clip.AddChild<Image>("XpBarStripes");
    sheen.SetSprite(ArtCatalog::SpriteFor("xp_stripes"));
    sheen.SetColor(Color(1, 1, 1, 0.18f));
    sheen.SetRaycastTarget(false);
    sheen.SetAnchors({0, 0}, {0, 1});
    sheen.SetPivot({0, 0.5f});
    sheen.SetAnchoredPosition({0, 0});
    sheen.SetSizeDelta({kXpBarWidth - 12, 0});
    sheen.GetMaterial().SetFloat("_UvOffsetX", 0);
    ui.xpProgressLoadingBars = &sheen;
    // Sparks at the fill's moving end while a level-up fills the bar; under the canvas its units are reference
    // units and the particles travel with the end.
    ParticleRenderer& sparks = fill.AddChild<ParticleRenderer>("LevelUpParticles");
    UiKit::Place(sparks, UiKit::Right);
    sparks.SetSortingLayer("MainMenu");
    sparks.SetSortingOrder(11);  // above the top bar
    ParticleEmitter& levelUp = sparks.AddComponent<ParticleEmitter>();
    levelUp.playOnAwake = false;
    levelUp.looping = true;
    levelUp.duration = 1;
    levelUp.rateOverTime = 40;
    levelUp.bursts = {{0, 12}};
    levelUp.maxParticles = 90;
    levelUp.startLifetimeMin = 0.35f;
    levelUp.startLifetimeMax = 0.8f;
    levelUp.startSpeedMin = 40;
    levelUp.startSpeedMax = 140;
    levelUp.startSizeMin = 36;
    levelUp.startSizeMax = 64;
    levelUp.coneHalfAngleDegrees = 180;
    levelUp.startColorMin = Color::FromHex(0xFFE27A);
    levelUp.startColorMax = Color::White();
    levelUp.sizeAtEnd = 0.5f;
    levelUp.colorAtEnd = Color::White().WithAlpha(0);
    ui.levelUpParticles = &levelUp;

    Button& settings = bar.AddChild<Button>("SettingsBtn");
    settings.SetSizeDelta({110, 110});
    UiKit::Place(settings, UiKit::Right, {-20, -10});
    Image& gear = UiKit::MakeIcon(settings, "Gear", "gear", {100, 100});
    gear.SetRaycastTarget(true);
    settings.SetTargetGraphic(&gear);
    ui.settingsBtn = &settings;

    Image& online = UiKit::MakeIcon(bar, "InternetStatus", "star", {36, 36});
    UiKit::Place(online, UiKit::TopRight, {-12, -12});
    online.SetActive(false);
    ui.internetStatus = &online;
}

// The bottom panel: every button and indicator the panel states show; all start hidden.
void BuildBottomPanel(Node& canvas, GameUIReferences& ui) {
    Node& panel = UiKit::MakeCanvas(canvas, "BottomPanel", "MainMenu", 20, false);
    UiKit::StretchBottom(panel, kBottomPanelHeight);
    panel.SetAnchoredPosition({0, kBottomPanelHiddenY});
    ui.bottomBtnPanel = &panel;
    ui.bottomBtnPanelCanvas = &panel;
    // The panel's own strip of the backdrop, so the buttons never stand on the cards scrolling under them.
    Panel& strip = panel.AddChild<Panel>("BottomPanelStrip");
    strip.SetGradient(UiKit::BackdropBottom.WithAlpha(0.94f), UiKit::BackdropBottom);
    strip.SetRaycastTarget(false);
    UiKit::Stretch(strip);
    strip.SetSizeDelta({400, 200});
    strip.SetAnchoredPosition({0, -100});

    auto button = [&](const char* name, UiKit::ButtonStyle style, const char* term, Vec2 size, Vec2 at) {
        Button& b = UiKit::MakeButton(panel, name, style, "", size);
        UiKit::Localized(*static_cast<Label*>(b.Find("Label")), term, true);
        UiKit::Place(b, UiKit::Bottom, at);
        b.SetActive(false);
        return &b;
    };
    using S = UiKit::ButtonStyle;
    ui.buyTicketBtn = button("BuyTicketBtn", S::Primary, "BUY", UiKit::Wide, {120, 40});
    ui.buyTicketBtn_Narrow = button("BuyTicketBtn_Narrow", S::Primary, "BUY", UiKit::Narrow, {-40, 40});
    ui.getBonusBtn = button("GetBonusBtn", S::AdPaid, "DOUBLE_UP", UiKit::Wide, {120, 40});
    ui.getBonusBtn_Narrow = button("GetBonusBtn_Narrow", S::AdPaid, "DOUBLE_UP", UiKit::Narrow, {290, 40});
    ui.freeTicketBtn_Bottom = button("FreeTicketBtn", S::AdPaid, "FREE_TICKET", UiKit::Wide, {120, 40});
    ui.checkWinBtn = button("CheckWinBtn", S::Primary, "CHECK_WIN", UiKit::Wide, {0, 40});
    ui.backBtn = button("BackBtn", S::Secondary, "BACK", {220, 120}, {-400, 40});
    ui.bottomMenuBtn = button("BottomMenuBtn", S::Secondary, "MENU", {220, 120}, {-400, 40});

    auto indicator = [&](const char* name, const char* term) {
        Panel& p = UiKit::MakePill(panel, name, {560, 100}, UiKit::PanelFill, UiKit::PanelBorder);
        UiKit::Place(p, UiKit::Bottom, {120, 50});
        Label& l = UiKit::MakeLabel(p, "Label", "", UiKit::Body);
        UiKit::Stretch(l);
        UiKit::Localized(l, term, true);
        p.SetActive(false);
        return static_cast<Node*>(&p);
    };
    ui.settingsIndicator_Bottom = indicator("SettingsIndicator", "SETTINGS");
    ui.dailyMissionsIndicator_Bottom = indicator("DailyMissionsIndicator", "DAILY_MISSIONS");
    ui.ticketListAutobuy_Bottom = indicator("TicketListAutobuy", "AUTOBUY");
    ui.piggyBankIndicator_Bottom = indicator("PiggyBankIndicator", "PIGGY_BANK");
    ui.statisticsIndicator_Bottom = indicator("StatisticsIndicator", "STATISTICS");
    ui.vipPopupIndicator_Bottom = indicator("VipPopupIndicator", "VIP_CARDS");
    ui.profileAvatarSelector_Bottom = indicator("ProfileAvatarSelector", "PROFILE");
    ui.slotMachine_Bottom = indicator("SlotMachineIndicator", "SLOT_MACHINE");
    ui.multiplayerPlayBtn_Bottom = indicator("MultiplayerPlay", "VERSUS");
    ui.multiplayerResultBtn_Bottom = indicator("MultiplayerResult", "VERSUS");
}

// The main menu's screen: the logo and the three mode buttons.
MainMenuUI& BuildMainMenu(Node& canvas) {
    Node& menu = UiKit::MakeCanvas(canvas, "MainMenu", "MainMenu", 0);
    MainMenuUI& ui = menu.AddComponent<MainMenuUI>();
    ui.canvas = &menu;
    Image& logo = UiKit::MakeIcon(menu, "Logo", "logo", {760, 360});
    UiKit::Place(logo, UiKit::Top, {0, -260});
    using S = UiKit::ButtonStyle;
    auto mode = [&](const char* name, S style, const char* term, float y, std::function<void()> MainMenuUI::*slot) {
        Button& b = UiKit::MakeButton(menu, name, style, "", {760, 180});
        UiKit::Localized(*static_cast<Label*>(b.Find("Label")), term, true);
        static_cast<Label*>(b.Find("Label"))->SetFontSize(UiKit::Heading);
        UiKit::Place(b, UiKit::Center, {0, y});
        b.OnClick().AddListener([&ui, slot] {
            if (ui.*slot) (ui.*slot)();
        });
    };
    mode("TicketsBtn", S::Primary, "MENU_TICKETS", 120, &MainMenuUI::onTickets);
    mode("BingoBtn", S::Secondary, "MENU_BINGO", -110, &MainMenuUI::onBingo);
    mode("PyramidBtn", S::Secondary, "MENU_PYRAMID", -340, &MainMenuUI::onPyramid);
    return ui;
}

// The ticket view. The cards live in world space under two transforms the view zoom drives (one scaled, one moved),
// then the list's root and the follower that the list's scroll view moves; the scroll view itself, the price labels
// and the unlock buttons under the cards live in a canvas of their own. Canvas and world line up: the camera shows
// kCameraHalfHeight world units above and below the centre of the 1920-unit reference canvas.
void BuildTicketsView(Node& root, Node& canvas, GameController& game) {
    constexpr float perUnit = 1920.0f / (2 * kCameraHalfHeight);  // canvas units per world unit
    TicketsMenu& menu = *game.ticketsMenu;
    TicketsMenuUI& ui = menu.ui;

    Node& scaleOnly = root.AddChild<Node>("TicketsZoomScale");
    Node& moved = scaleOnly.AddChild<Node>("TicketsZoomPosition");
    Node& list = moved.AddChild<Node>("TicketsList");
    list.SetLocalPosition({0, 0, -0.5f});
    list.SetActive(false);
    Node& follower = list.AddChild<Node>("MenuScrollFollower");
    ui.ticketsListGO = &list;
    ui.menuScrollFollower = &follower;
    game.TicketsZoomer_->_tPos = &moved;
    game.TicketsZoomer_->_tScaleOnly = &scaleOnly;

    // The list's canvas: a scroll view between the top bar and the bottom panel. Its viewport and content say
    // IGNORE, so a press on a card passes through them to the game while their drags still scroll the list.
    Node& listCanvas = UiKit::MakeCanvas(canvas, "TicketsListCanvas", "Default", 10, false);
    ui.canvas_ScrollMenu = {&listCanvas};
    ui.canvasGroup_ScrollMenu = &listCanvas;
    ScrollView& scroll = listCanvas.AddChild<ScrollView>("TicketsScroll_IGNORE");
    UiKit::Stretch(scroll);
    scroll.SetSizeDelta({0, -(kTopBarHeight + kBottomPanelHeight)});
    scroll.SetAnchoredPosition({0, (kBottomPanelHeight - kTopBarHeight) / 2});
    scroll.SetHorizontal(false);
    scroll.SetMovement(ScrollView::MovementType::Elastic);
    if (Node* viewport = scroll.Viewport()) viewport->SetName("Viewport_IGNORE");
    Node& content = *scroll.Content();
    content.SetName("Content_IGNORE");
    ui.scrollRect = &scroll;

    const TicketCatalog catalogue = TicketCatalog::Load(TicketCatalog::DefaultPath());
    if (!catalogue.Ok()) {
        Log::Error("Ticket list: the catalogue cannot be used; the list stays empty");
        return;
    }
    // Three columns; the free tickets fill the first row, the paid ones follow in list order. Positions in canvas
    // units from the screen's centre (the content's top is the viewport's top, kTopBarHeight below the screen's).
    constexpr float columnX[3] = {-345, 0, 345};
    constexpr float firstRowY = 960 - kTopBarHeight - 40 - 230, rowPitch = 640;
    const float cardHalfHeight = TicketCardBuilder::CardHeight * TicketsMenu::kListCardScale * perUnit / 2;
    auto rowY = [&](int row) { return firstRowY - rowPitch * static_cast<float>(row); };
    auto worldAt = [&](float x, float y) { return Vec3{x / perUnit, y / perUnit, 0}; };
    // Canvas y from the top of the content.
    auto contentY = [](float screenY) { return screenY - (960 - kTopBarHeight); };

    int paid = 0;
    int rows = 1;
    for (const TicketEntry& e : catalogue.tickets) {
        Ticket& t = TicketCardBuilder::Build(follower, e);
        t.SetLocalScale(Vec3{1, 1, 1} * TicketsMenu::kListCardScale);
        // The tap target of the list: a plane over the whole card on the cards' layer.
        PlaneCollider& hit = t.AddChild<PlaneCollider>("CardCollider");
        hit.SetLocalScale({TicketCardBuilder::CardWidth / PlaneCollider::Size,
                           TicketCardBuilder::CardHeight / PlaneCollider::Size, 1});
        hit.SetLayer(9);
        menu.tickets.push_back(&t);
        if (e.data.IsFree()) continue;
        const int row = 1 + paid / 3, column = paid % 3;
        rows = std::max(rows, row + 1);
        t.SetLocalPosition(worldAt(columnX[column], rowY(row)));
        const float labelY = contentY(rowY(row) - cardHalfHeight - 12);
        Label& price =
            UiKit::MakeLabel(content, "Price_" + std::to_string(e.data.ID), "", UiKit::Small, true, UiKit::Gold);
        price.SetSizeDelta({330, 56});
        UiKit::Place(price, UiKit::Top, {columnX[column], labelY});
        ui.menuTicketPrices.push_back(&price);
        Button& unlock = UiKit::MakeButton(content, "TapToUnlock_" + std::to_string(e.data.ID),
                                           UiKit::ButtonStyle::Primary, "", {300, 80});
        UiKit::Place(unlock, UiKit::Top, {columnX[column], labelY - 60});
        if (Label* caption = dynamic_cast<Label*>(unlock.Find("Label")))
            UiKit::Localized(*caption, "TapToUnlock", true);
        unlock.SetActive(false);
        ui.menuTicketTapUnlockBtns.push_back(&unlock);
        ++paid;
    }
    menu.leftSlotPos = worldAt(columnX[0], rowY(0));
    menu.centerSlotPos = worldAt(columnX[1], rowY(0));
    menu.rightSlotPos = worldAt(columnX[2], rowY(0));
    menu.ticketsToChooseRandom = {99, 100, 103, 101};
    menu.secondTicket = menu.GetTicketByID(3);
    for (size_t s = 0; s < ui.freeTicketsBtns.size(); ++s) {
        Button& free =
            UiKit::MakeButton(content, "FreeTicketBtn_" + std::to_string(s), UiKit::ButtonStyle::AdPaid, "", {300, 80});
        UiKit::Place(free, UiKit::Top, {columnX[s], contentY(rowY(0) - cardHalfHeight - 14)});
        if (Label* caption = dynamic_cast<Label*>(free.Find("Label"))) UiKit::Localized(*caption, "Free", true);
        ui.freeTicketsBtns[s] = &free;
    }
    content.SetSizeDelta({0, -contentY(rowY(rows - 1) - cardHalfHeight - 160)});

    // The free-tickets flag: out of sight at the right edge while the free row shows, in when the list is scrolled.
    Button& flag = UiKit::MakeButton(listCanvas, "FreeTicketsFlag", UiKit::ButtonStyle::AdPaid, "", {240, 90});
    UiKit::Place(flag, UiKit::TopRight, {197, -(kTopBarHeight + 20)});
    flag.SetPivot({0, 1});  // the flag's left end is what shows when it slides in
    if (Label* caption = dynamic_cast<Label*>(flag.Find("Label"))) UiKit::Localized(*caption, "Free", true);
    ui.freeTicketsFlag = &flag;
    ui.freeTicketsFlag_Btn = &flag;

    // The scratch hit plane, fitted over the card to scratch; and the mask's brush and burst.
    PlaneCollider& hitPlane = root.AddChild<PlaneCollider>("ScratchHitPlane");
    hitPlane.SetLayer(8);
    game.im->hitPlane = &hitPlane;
    ScratchTextureMask& stm = *game.scratchMask;
    menu.stm = &stm;
    stm.brushTexture = ScratchTextureMask::MakeRoundBrush(64);
    ParticleRenderer& burst = root.AddChild<ParticleRenderer>("ScratchParticles");
    burst.SetSortingOrder(20);
    ParticleEmitter& emitter = burst.AddComponent<ParticleEmitter>();
    emitter.playOnAwake = false;
    emitter.rateOverTime = 0;
    emitter.maxParticles = 120;
    emitter.startLifetimeMin = 0.25f;
    emitter.startLifetimeMax = 0.5f;
    emitter.startSpeedMin = 0.4f;
    emitter.startSpeedMax = 1.2f;
    emitter.startSizeMin = 0.04f;
    emitter.startSizeMax = 0.09f;
    emitter.coneHalfAngleDegrees = 180;
    emitter.gravity = {0, -3, 0};
    emitter.sizeAtEnd = 0.4f;
    emitter.colorAtEnd = Color::White().WithAlpha(0);
    stm.scratchParticles = &emitter;
}

// The loading overlay: a dim with a spinning coin and the loading text, above everything but the block layer.
Node& BuildLoadingOverlay(Node& canvas) {
    Node& overlay = UiKit::MakeCanvas(canvas, "MenuLoader", "AdLoader", 50, false);
    UiKit::MakeDim(overlay, "Dim", 0.75f);
    Image& spinner = UiKit::MakeIcon(overlay, "Spinner", "coin", {180, 180});
    UiKit::Place(spinner, UiKit::Center, {0, 60});
    Tweens::RotateLocal(spinner, {0, 0, -360}, 1.2f, RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Label& text = UiKit::MakeLabel(overlay, "LoadingText", "", UiKit::Heading);
    text.SetSizeDelta({900, 90});
    UiKit::Place(text, UiKit::Center, {0, -110});
    UiKit::Localized(text, "Loading");
    return overlay;
}

// One notice banner: a panel across the top (or bottom) of the screen with a picture on the left and the text
// beside it, out of sight at its hidden position. Rays pass through it.
Panel& BuildBanner(Node& canvas, const char* name, UiKit::Anchor anchor, float hiddenY, Label*& text, Image*& image) {
    Panel& banner = UiKit::MakePanel(canvas, name, {1000, 130});
    banner.SetRaycastTarget(false);
    UiKit::Place(banner, anchor, {0, hiddenY});
    Image& picture = banner.AddChild<Image>("Picture");
    picture.SetPreserveAspect(true);
    picture.SetSizeDelta({92, 92});
    picture.SetRaycastTarget(false);
    UiKit::Place(picture, UiKit::Left, {34, 0});
    image = &picture;
    Label& label = UiKit::MakeLabel(banner, "Text", "", UiKit::Body);
    label.SetSizeDelta({820, 110});
    label.SetWordWrap(true);
    UiKit::Place(label, UiKit::Right, {-36, 0});
    text = &label;
    return banner;
}

// The notice banners on their own canvas, above the ad dim and under the loading overlay.
void BuildNotifications(Node& systems, Node& canvas) {
    IngameNotifications& n = systems.AddChild<Node>("IngameNotifications").AddComponent<IngameNotifications>();
    Node& layer = UiKit::MakeCanvas(canvas, "NotificationsCanvas", "AdLoader", 45);
    n.notificationTransform = &BuildBanner(layer, "NotificationTop", UiKit::Top, n.hiddenYposition, n.notificationText,
                                           n.notificationImage_Top);
    // The bottom banner comes up from below the screen.
    n.hiddenYposition_Bottom = -146;
    n.visibleYposition_Bottom = 17;
    n.notificationTransform_Bottom = &BuildBanner(layer, "NotificationBottom", UiKit::Bottom, n.hiddenYposition_Bottom,
                                                  n.notificationText_Bottom, n.notificationImage);
    for (const char* art : {"coin", "star", "diamond", "gift", "padlock", "trophy", "chest", "piggy", "hand", "gear"})
        n.sprites.push_back(ArtCatalog::SpriteFor(art));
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
        if (GameController::game && GameController::game->storageFullUI) GameController::game->storageFullUI->Show();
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
    System<AppController>(root, "AppController");
    ZorvManager& hub = System<ZorvManager>(root, "ZorvManager");
    System<AntiCheatUtils>(root, "AntiCheatUtils");

    Node& systems = root.AddChild<Node>("GameController");
    GameController& game = systems.AddComponent<GameController>();
    game.pm = &systems.AddComponent<PlayerManager>();
    game.im = &systems.AddComponent<InputManager>();
    game.gs = &System<GameSounds>(systems, "GameSounds");
    game.social = &System<SocialCenter>(systems, "SocialCenter");
    game.scrScaling = &System<ScreenScaling>(systems, "ScreenScaling");
    game.TicketsZoomer_ = &System<TicketsZoomer>(systems, "TicketsZoomer");
    game.ticketsMenu = &System<TicketsMenu>(systems, "TicketsMenu");
    game.scratchMask = &System<ScratchTextureMask>(systems, "ScratchTextureMask");
    game.fakeMessage = &System<FakeMessageGameplay>(systems, "FakeMessageGameplay");
    game.statsUI = &System<StatsUI>(systems, "StatsUI");
    game.resultScreen = &System<ResultScreenNew2>(systems, "ResultScreen");
    game.bingoController = &System<BingoController>(systems, "BingoController");
    game.pyramidController = &System<PyramidController>(systems, "PyramidController");
    game.slotMachine = &System<SlotMachine>(systems, "SlotMachine");
    game.mp = &System<MultiplayerController>(systems, "MultiplayerController");
    game.vip = &System<VipController>(systems, "VipController");
    game.settingsUI = &System<GameSettingsUI>(systems, "GameSettingsUI");
    game.dailyMissionsUI = &System<DailyMissionsUI>(systems, "DailyMissionsUI");
    game.piggyBankPopupUI = &System<PiggyBankPopupUI>(systems, "PiggyBankPopupUI");
    game.floatMission = &System<DailyMissionFloatButton>(systems, "DailyMissionFloatButton");
    game.piggyBank = &System<PiggyBankFloatButton>(systems, "PiggyBankFloatButton");
    game.tutorial = &System<Tutorial>(systems, "Tutorial");
    game.cancelUI = &System<CancelGameDialog>(systems, "CancelGameDialog");
    game.storageFullUI = &System<StorageFullDialog>(systems, "StorageFullDialog");
    game.rateDialog = &System<RateDialog>(systems, "RateDialog");
    game.loginDialog = &System<LoginDialog>(systems, "LoginDialog");
    // The local ad stand-in and its placeholder screen; the hub's ads manager shows its ads.
    AdPlaceholderScreen& adScreen = System<AdPlaceholderScreen>(systems, "AdPlaceholderScreen");
    hub.adService = adScreen.Service();

    // The shell's screens on the main canvas, back to front.
    Node& canvas = root.AddChild<Node>("MainCanvas");
    canvas.AddCanvas().SetSortingLayer("Default");
    UiKit::Stretch(canvas);
    game.scrScaling->mainCanvas = &canvas;
    game.yellowStripeOffsetMaterial = std::make_shared<Material>();
    game.yellowStripeOffsetMaterial->SetFloat("_UvOffsetX", 0);
    GameUIReferences& ui = game.ui;
    ui.mainBG = &UiKit::MakeBackdrop(canvas, "MainBG", UiKit::BackdropTop, UiKit::BackdropBottom);
    ui.pyramidBG = &UiKit::MakeBackdrop(canvas, "PyramidBG", UiKit::PyramidTop, UiKit::PyramidBottom);
    ui.pyramidBG->SetActive(false);
    game.mainMenu = &BuildMainMenu(canvas);
    BuildTopBar(canvas, ui);
    BuildBottomPanel(canvas, ui);
    BuildTicketsView(root, canvas, game);
    WireRecord(*game.ticketsMenu);

    Node& adLoader = UiKit::MakeCanvas(canvas, "AdLoader", "AdLoader", 40, false);
    UiKit::MakeDim(adLoader, "Dim", 0.7f);
    ui.adLoader = &adLoader;
    BuildNotifications(systems, canvas);
    BuildResultScreen(canvas, *game.resultScreen);
    ui.menuLoader = &BuildLoadingOverlay(canvas);
    DialogLayouts::Build(canvas, game);
    adScreen.Build(canvas, ui.adLoader);

    Node& block = UiKit::MakeCanvas(canvas, "FullBlockUI", "AdLoader", 100, true);
    // The canvas is the switch (GameController::SetBlockUI); the layer under it stays on, so whenever the canvas
    // is on every ray stops there.
    BlockLayer& layer = block.AddChild<BlockLayer>("Block");
    layer.SetOn(true);
    layer.SetColor(Color::Clear());
    UiKit::Stretch(layer, -200);
    ui.fullBlockUI = &block;

    // Interface objects are on the UI layer, so presses that land on them stay away from the game.
    SetLayerRecursive(canvas, 5);
    // Last child of the scene, so its end comes after every other object's own OnDestroy.
    root.AddChild<Node>("MainSceneLifetime").AddComponent<MainSceneLifetime>();
    return game;
}

}  // namespace quibb

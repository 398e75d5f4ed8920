/*
 * Connects the Pyramid's rules, held in game, with the scene, the pointer and the shared services.
 * Pointer events and buttons go to the game, which answers through the host methods near the end;
 * those mostly set targets and timers. Update then advances the game and lets Sync copy its state
 * to the widgets and run the timers, so a frame shows the state just reached. Most scene
 * references may be null and are checked before use. The carousel position lives on the ticket,
 * which is why several methods read it back from there.
 */
#include "minigames/pyramid/PyramidController.h"

#include <algorithm>
#include <cmath>

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/IngameNotifications.h"
#include "core/InputManager.h"
#include "core/SceneSteps.h"
#include "core/TextUtils.h"
#include "core/UiKit.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "minigames/common/SelectorTiles.h"
#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/SocialCenter.h"
#include "services/ZorvManager.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/Ticket.h"

namespace quibb {

namespace {

// Canvas units climbed and seconds taken. SyncPopups holds the text 0.25 s longer, fades it over
// another 0.25 s and removes it after 1.7 s.
constexpr float kPopupRise = 94.8f, kPopupTime = 1.2f;
constexpr Color kLitTile = Color::FromHex(0xFFD54A);
// Canvas units per world unit (the camera shows 5 world units over the 1920-unit canvas).
constexpr float kCanvasPerWorld = 384.0f;

GameShell* Shell() {
    return GameShell::current;
}
std::string Tr(const char* term) {
    return Localization::Shared().Translate(term);
}
std::string TrUpper(const char* term) {
    Localization& loc = Localization::Shared();
    return loc.ToUpper(loc.Translate(term));
}
std::string Clock(float seconds) {
    // Rounding up keeps the clock above zero until the time has really run out: 59.2 s shows as
    // 00:01:00 and 0.1 s as 00:00:01.
    const int s = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}
float Towards(float value, float target, float step) {
    // Moves by step but stops exactly at the target, so callers can compare with the end value.
    // step must not be negative.
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

// --- doors ---

void DoorAnimation::Show(int frame) {
    frame_ = frame;
    // A frame outside the list leaves the sprites as they are.
    if (frame < 0 || static_cast<size_t>(frame) >= doorSpritesFromOpenToClosed.size()) return;
    for (SpriteRenderer* r : doorsToAnimateSR)
        if (r) r->SetSprite(doorSpritesFromOpenToClosed[static_cast<size_t>(frame)]);
}

// The sprite list runs from open at index 0 to closed at the last index, so closing plays it
// forwards and opening backwards. Starting again while running restarts from the first frame of
// the new direction.
void DoorAnimation::Start(bool closing) {
    const int n = static_cast<int>(doorSpritesFromOpenToClosed.size());
    running_ = n > 0;
    closing_ = closing;
    step_ = 0;
    // An empty list stops here, before the division by its size.
    if (!running_) return;
    Show(closing ? 0 : n - 1);
    wait_ = timeToAnimate / static_cast<float>(n);
}

void DoorAnimation::OpenDoors() {
    Start(false);
}

void DoorAnimation::CloseDoors() {
    Start(true);
}

void DoorAnimation::Step(float dt) {
    if (!running_) return;
    const int n = static_cast<int>(doorSpritesFromOpenToClosed.size());
    wait_ -= dt;
    // A long frame can be worth several steps. Adding to wait_ instead of resetting it keeps the
    // remainder, so the whole animation still takes timeToAnimate.
    while (running_ && wait_ <= 0) {
        // The last sprite was shown at step n - 1; reaching n means it has had its time too, and
        // the doors stay on it.
        if (++step_ >= n) {
            running_ = false;
            break;
        }
        Show(closing_ ? step_ : n - 1 - step_);
        wait_ += timeToAnimate / static_cast<float>(n);
    }
}

// --- the atlas ---

void PyramidController::LoadSprites() {
    // The list is filled completely before it replaces the atlas.
    std::vector<Sprite> sprites;
    for (const std::string& name : ArtCatalog::NamesUnder(kAtlasPath)) sprites.push_back(ArtCatalog::SpriteFor(name));
    atlas = std::move(sprites);
    RegisterAtlasRequest();
}

void PyramidController::RegisterAtlasRequest() {
    // LoadSprites can run again, on each Init for example; the flag keeps the message from being
    // repeated.
    if (_atlasRequestRegistered) return;
    _atlasRequestRegistered = true;
    Log::Debug("Pyramid atlas: requests for \"" + std::string(kAtlasTag) + "\" are answered");
}

bool PyramidController::RequestAtlas(const std::string& tag,
                                     const std::function<void(const std::vector<Sprite>&)>& callback) {
    // False tells the requester that the tag is not this atlas. For the right tag the sprites are
    // loaded on first demand, and the callback has already run when true is returned.
    if (tag != kAtlasTag) return false;
    if (static_cast<const std::vector<Sprite>&>(atlas).empty()) LoadSprites();
    if (callback) callback(atlas);
    return true;
}

Sprite PyramidController::AtlasSprite(const std::string& name) {
    const std::string full = std::string(kAtlasPath) + "/" + name;
    for (const Sprite& s : static_cast<const std::vector<Sprite>&>(atlas))
        if (s.name == full || s.texture == full) return s;
    // A name missing from the loaded list is still looked up in the catalog; an empty Sprite means
    // there is no such file.
    return ArtCatalog::FileOf(full) ? ArtCatalog::SpriteFor(full) : Sprite{};
}

// --- life ---

PyramidController::PyramidController() = default;
PyramidController::~PyramidController() = default;

// Prepares a fresh visit to the screen. The order matters to onComplete: it runs when the sprites
// and the mask are ready, but before the game is reset and while the canvas may still be off.
void PyramidController::Init(std::function<void()> onComplete) {
    LoadSprites();
    if (stm && ticket) {
        stm->SetParticleColor(ticket->particlesColor);
        stm->InitPyramid();
        stm->CreateMaskTexture(ticket, nullptr);
    }
    if (ui.world) ui.world->SetActive(true);
    if (ui.submenuRT) ui.submenuRT->SetActive(true);
    ScratchTextureMask::pyramidLevel = 0;
    if (onComplete) onComplete();
    game.Init();
    // Has to follow game.Init, since the tiles take their look from the game's chosen option;
    // instant, so that no tile is seen animating as the screen opens.
    SelectChestTile(0, true);
    HideHighlighter(true);
    selectAlpha_ = selectTarget_ = 0;
    scratchAlpha_ = 0;
    for (DoorAnimation& d : ui.doorAnimation)
        if (!d.doorSpritesFromOpenToClosed.empty()) d.CloseDoors();
    shell::SetCanvasEnabled(ui.canvas, true);
    RefreshTexts();
    // Pointer input starts blocked; SetBlock(false) releases it.
    InputManager::BLOCK_INPUT = true;
}

void PyramidController::Hide() {
    // Play is stopped before the scene objects are switched off.
    game.StopPlay();
    submenuVisible = false;
    if (ui.submenuRT) ui.submenuRT->SetActive(false);
    shell::SetCanvasEnabled(ui.canvas, false);
    if (ui.world) ui.world->SetActive(false);
    // Update does nothing while the canvas is off, so popups left here would freeze and reappear
    // on the next visit. The labels are destroyed before the list that points to them is cleared.
    for (Popup& p : popups_)
        if (p.label) p.label->Destroy();
    popups_.clear();
    // Ends a stroke in progress, so the next touch does not continue it.
    if (stm) stm->PaintTexture_InputCanceled();
}

void PyramidController::PrepareInputForTicket() {
    if (GameShell* s = Shell(); s && ticket) s->Input().PrepareInputForTicket(ticket->foregroundImage);
}

void PyramidController::SelectChestTile(int k, bool instant) {
    game.SelectChestOption(k);
    for (int i = 0; i < 4; ++i) {
        MenuCaseSelector* t = ui.caseSelectors[static_cast<size_t>(i)];
        if (!t) continue;
        // Compares with the option stored in the game rather than with k, so the tiles show what
        // the game really took.
        if (i == game.pyramidBetCaseSelected)
            t->Select(instant);
        else
            t->UnSelect(instant);
    }
    RefreshTexts();
}

void PyramidController::Bind() {
    auto on = [](Button* b, std::function<void()> f) {
        if (!b) return;
        // Clearing first lets Bind run again without one tap acting twice; it also drops listeners
        // that others added to these buttons. The lambdas hold this, so the controller must
        // outlive the buttons or be unbound.
        b->OnClick().RemoveAllListeners();
        b->OnClick().AddListener(std::move(f));
    };
    on(ui.betMinusPlus[0], [this] {
        game.BetMinus();
        RefreshTexts();
    });
    on(ui.betMinusPlus[1], [this] {
        game.BetPlus();
        RefreshTexts();
    });
    // A tile plays its own sound and animation, so its action is set here instead of a button
    // listener. Taps arrive once the tile's BindTap has hooked its button.
    for (int k = 0; k < 4; ++k)
        if (auto* t = ui.caseSelectors[static_cast<size_t>(k)]) t->OnClick = [this, k] { SelectChestTile(k, false); };
    on(ui.playButton, [this] { game.PressPlay(); });
    on(ui.backButton, [] {
        if (GameShell* s = Shell()) s->ReturnOneStateBack();
    });
    on(ui.backButtonResult, [this] { game.PressStartMenu(); });
    on(ui.menuPyramidButton, [this] { game.PressStartMenu(); });
    on(ui.retryButton, [this] { game.PressRetry(); });
    on(ui.collectButton, [this] { game.PressCollect(); });
    on(ui.gameOver_LastChanceVideo, [this] { game.PressLastChance(); });
    on(ui.gameOver_EndGame, [this] { game.PressEndGame(); });
}

void PyramidController::RefreshTexts() {
    const std::string bet = TextUtils::SeparateTousands(game.Bet());
    for (Label* l : ui.betText)
        if (l) l->SetText(bet);
    if (ui.pyramidBetGemsText[1]) ui.pyramidBetGemsText[1]->SetText(std::to_string(game.TotalGemCost()));
    if (ui.pyramidBetGemsText[0]) ui.pyramidBetGemsText[0]->SetText(std::to_string(game.pyramidMultiplyCaseCount));
    // Starts at 1: the price label of tile 0 is left as it was built.
    for (size_t k = 1; k < 4; ++k)
        if (ui.caseSelectors[k] && ui.caseSelectors[k]->priceText)
            ui.caseSelectors[k]->priceText->SetText(std::to_string(PyramidTables::pyramidBetsGemsBase[k]));
    const bool locked = game.BetLocked();
    if (ui.lockedLevelBetGOParent) ui.lockedLevelBetGOParent->SetActive(locked);
    // The bet's index also selects its unlock level, so it must stay within the table; the two
    // buttons below keep it there by being off at the first and the last bet.
    if (locked && ui.lockedLevelBetText) {
        std::string text = TrUpper("LEVEL");
        text.push_back(' ');
        text.append(
            std::to_string(PyramidTables::pyramidBetsUnlockLevel[static_cast<size_t>(game.pyramidBetSelected)]));
        ui.lockedLevelBetText->SetText(std::move(text));
    }
    if (ui.betMinusPlus[0]) ui.betMinusPlus[0]->SetInteractable(game.pyramidBetSelected > 0);
    if (ui.betMinusPlus[1]) ui.betMinusPlus[1]->SetInteractable(game.pyramidBetSelected < PyramidTables::kBets - 1);
}

// --- the pointer ---

float PyramidController::WorldX(Vec3 screen) const {
    // Distances are measured in world units, which is also the unit of kSwipe and kTap. The
    // engine's main camera stands in when the shell has set none.
    const Camera& cam = GameShell::cam ? *GameShell::cam : Engine::Get().MainCamera();
    return cam.ScreenToWorldPoint(screen).x;
}

int PyramidController::CarouselPosition() const {
    // Without a ticket the carousel counts as standing at its first position.
    return ticket ? ticket->pyramidSelectedSymbolToFindID : kFirstCarouselPosition;
}

void PyramidController::OnLeftMouseDown(const Ray& /*ray*/, Vec3 position, GameState state) {
    if (state == GameState::PYRAMID_SELECT_SYMBOL) {
        StopTutorialAnim();
        // The reference for the first drag step; without it the carousel would leap by the
        // distance from the previous touch.
        prevWorldX = WorldX(position);
    }
    deltaSum = 0;
}

void PyramidController::OnLeftMouse(const Ray& ray, Vec3 position, GameState state) {
    if (state == GameState::PYRAMID_SELECT_SYMBOL) {
        if (ticket && ticket->infoVisible) return;
        const float x = WorldX(position);
        // Positive when the finger moves left: from x 0.5 to 0.2 gives 0.3. A positive sum
        // therefore leads to the next item, a negative one to the previous.
        const float d = prevWorldX - x;
        deltaSum += d;
        // The carousel follows the finger (its content is in the doors' local units).
        if (ticket && ticket->pyramidScrollContent && game.phase() == PyramidGame::Phase::Doors && carouselT_ >= 1) {
            // Converts the world distance to the content's units: at a door scale of 0.5 a drag of
            // 0.3 moves the content by 0.6. The floor of 0.01 prevents a division by zero.
            const float scale = ui.doorsRoot ? ui.doorsRoot->LocalScale().x : 1.0f;
            Node& content = *ticket->pyramidScrollContent;
            const Vec3 p = content.LocalPosition();
            content.SetLocalPosition({p.x - d / std::max(scale, 0.01f), p.y, p.z});
        }
        prevWorldX = x;
        return;
    }
    if (state != GameState::PYRAMID_SCRATCH) return;
    // Only a touch on the card counts; the hit is kept because painting needs its position.
    if (!Physics::Raycast(ray, 20, kCardMask, hits_[0])) return;
    if (!game.CanScratch() || !stm || (ticket && ticket->infoVisible)) return;
    // Every second frame paints; the first touch of a stroke paints at once.
    if (Engine::Get().GetTime().frameCount % 2 == 0 || !stm->StrokeInProgress())
        stm->PaintTexturePyramid(hits_[0], ticket ? ticket->particlesColor : Color::White());
    // The fill ratio is reported on unpainted frames as well, and the game decides what it means.
    game.OnScratched(stm->GetTextureFillRatio());
}

// In the door choice the summed drag decides: a full swipe moves one item on, less than kTap is a
// tap on a door, and anything between slides the carousel back to where it was. A swipe with no
// item left in its direction also slides back. With the info open, a release does nothing but
// clear the sum.
void PyramidController::OnLeftMouseUp(const Ray& ray, GameState state) {
    if (state == GameState::PYRAMID_SELECT_SYMBOL) {
        const int at = CarouselPosition();
        const bool info = ticket && ticket->infoVisible;
        if (!info && deltaSum >= kSwipe && at + 1 < kCarouselItems - 1)
            MoveToSymbol(at + 1, true);
        else if (!info && deltaSum <= -kSwipe && at > 0)
            MoveToSymbol(at - 1, true);
        else if (info) {
        } else if (std::fabs(deltaSum) < kTap)
            OnDoorTap(ray);
        else
            MoveToSymbol(at, true);
        deltaSum = 0;
        return;
    }
    if (state == GameState::PYRAMID_SCRATCH) {
        // Lifting the finger ends both the sound and the stroke, so the next touch paints at once.
        if (GameShell* s = Shell()) s->Sounds().StopScratch();
        if (stm) stm->PaintTexture_InputCanceled();
    }
    deltaSum = 0;
}

int PyramidController::DoorOfCollider(const std::string& name) {
    // The doors are told apart by the number in their object's name: \"(1)\" is the middle one,
    // \"(2)\" the right one, and any other name counts as the left one, 0.
    if (name.find("(1)") != std::string::npos) return 1;
    if (name.find("(2)") != std::string::npos) return 2;
    return 0;
}

void PyramidController::OnDoorTap(const Ray& ray) {
    // While the carousel moves, the ticket already holds the target position, so a tap would pick
    // an item that is not yet behind the door.
    if (game.phase() != PyramidGame::Phase::Doors || carouselT_ < 1) return;
    RaycastHit hit;
    if (!Physics::Raycast(ray, 25, kDoorMask, hit) || !hit.collider) return;
    const int door = DoorOfCollider(hit.collider->Name());
    const int at = CarouselPosition();
    game.PickDoor(door, at);
    // The position is read back from the game, which has the last word on what was picked.
    if (ticket) ticket->pyramidSelectedSymbolToFindID_New = game.pickedPosition;
}

// --- the carousel and the hand ---

void PyramidController::MoveToSymbol(int symbolID, bool removeLock) {
    // Leaving before SetBlock matters: without content no move would run, and nothing here would
    // lift the block again.
    if (!ticket || !ticket->pyramidScrollContent) return;
    SetBlock(true);
    // Set at the start of the move, so CarouselPosition gives the target from now on, not the item
    // being left.
    ticket->pyramidSelectedSymbolToFindID = symbolID;
    carouselFrom_ = ticket->pyramidScrollContent->LocalPosition().x;
    // Item i sits at i times kItemSpacing inside the content, so shifting the content by minus
    // that amount centres it: item 5 needs -5 spacings.
    carouselTo_ = -kItemSpacing * static_cast<float>(symbolID);
    carouselT_ = 0;
    // With false the input stays blocked after the move, and the caller has to release it.
    carouselUnlock_ = removeLock;
    if (GameShell* s = Shell()) s->Sounds().PlayPyramidSymbolSwipe();
}

void PyramidController::StartHandAnim() {
    if (!ui.tutorialHand) return;
    handShown_ = true;
    handAge_ = 0;
    // Cancels a shrink still running from StopTutorialAnim; the full scale below undoes what it
    // had already taken away.
    handHide_ = -1;
    ui.tutorialHand->SetActive(true);
    ui.tutorialHand->SetLocalScale({1, 1, 1});
}

void PyramidController::StopTutorialAnim() {
    // The handShown_ test keeps a second touch from restarting the shrink.
    if (!ui.tutorialHand || !handShown_) return;
    handShown_ = false;
    handHide_ = 0;
}

// --- the frame ---

void PyramidController::Update() {
    // With the canvas off the game stands still too, including its timers.
    if (!shell::CanvasEnabled(ui.canvas)) return;
    const float dt = Engine::Get().GetTime().deltaTime;
    game.Update(dt);
    Sync(dt);
}

// Copies the game's state to the widgets every frame, so game code never has to tell the view
// about a change. Anything set on these widgets elsewhere is overwritten on the next frame.
void PyramidController::Sync(float dt) {
    using S = PyramidGame::Submenu;
    submenuVisible = game.PanelVisible();
    if (ui.submenuRT) {
        const float h = Shell() ? Shell()->CanvasSize().y : 1920.0f;
        // PanelOut is a share of the canvas height: 0 is in place, and 0.25 on a canvas of 1920
        // puts the panel 480 units lower.
        ui.submenuRT->SetAnchoredPosition({0, -h * game.PanelOut()});
        ui.submenuRT->SetActive(game.PanelVisible());
    }
    const S sm = game.submenu();
    const bool start = sm == S::StartMenu, dialog = sm == S::GameOverDialog, result = sm == S::Result;
    for (Node* n : {ui.submenu_StartMenu, ui.submenu_BottomStart})
        if (n) n->SetActive(start);
    for (Node* n : {ui.submenu_Result, ui.submenu_BottomResult})
        if (n) n->SetActive(result);
    if (ui.submenu_GameOverDialog) ui.submenu_GameOverDialog->SetActive(dialog);
    if (ui.submenu_BgGreen) ui.submenu_BgGreen->SetActive(start);
    if (ui.submenu_BgDark) {
        const float target = game.DimOn() ? 0.75f : 0.0f;
        // The step covers the full 0.75 in 0.35 s, in both directions. The backdrop is switched
        // off once it is practically invisible.
        ui.submenu_BgDark->SetAlpha(Towards(ui.submenu_BgDark->Color().a, target, dt * 0.75f / 0.35f));
        ui.submenu_BgDark->SetActive(ui.submenu_BgDark->Color().a > 0.001f);
    }
    if (ui.gameOver_Timer) ui.gameOver_Timer->SetText(Clock(game.DialogSecondsLeft()));
    if (ui.gameOver_LastChanceVideo) ui.gameOver_LastChanceVideo->SetInteractable(game.DialogButtonsInteractable());
    if (ui.gameOver_EndGame) ui.gameOver_EndGame->SetInteractable(game.DialogButtonsInteractable());
    if (ui.collectHolder) ui.collectHolder->SetActive(game.CollectShown());
    if (ui.collectTexts[0]) ui.collectTexts[0]->SetText(Tr("CollectWin"));
    if (ui.collectTexts[1]) ui.collectTexts[1]->SetText(TextUtils::SeparateTousands(game.moneyToAdd));
    // The result panel.
    const PyramidBingResultUI& r = game.result;
    if (ui.caseText) ui.caseText->SetText(r.caseText);
    if (ui.xpText) ui.xpText->SetText(r.xpText);
    if (ui.winText) {
        std::string w = r.winText;
        const std::string tag = PyramidBingResultUI::kCoinSuffix;
        // The figure comes with a coin tag at its end, which this label does without: \"+250
        // <sprite=2>\" becomes \"+250\".
        if (w.size() >= tag.size() && w.compare(w.size() - tag.size(), tag.size(), tag) == 0)
            w = w.substr(0, w.size() - tag.size());
        ui.winText->SetText(w);
    }
    // Before the first result there is no term, and the title keeps its text.
    if (ui.resultTitle && !r.titleTerm.empty()) ui.resultTitle->SetText(TrUpper(r.titleTerm.c_str()));
    if (ui.starsImg) ui.starsImg->SetActive(r.starsShown);
    if (ui.caseBorderImg) ui.caseBorderImg->SetAlpha(r.caseBorderAlpha);
    if (ui.xpBorderImg) ui.xpBorderImg->SetAlpha(r.xpBorderAlpha);
    // The ribbon travels 0.3 of the panel's timeline distance: hidden at -1063 it lies at -300
    // here, and shown at -63 it lies at 0.
    if (ui.winRibbonRT)
        ui.winRibbonRT->SetAnchoredPosition({0, (r.ribbonY - PyramidBingResultUI::kRibbonShownY) * 0.3f});
    if (ui.retryButton) ui.retryButton->SetInteractable(game.RetryInteractable());
    SyncWorld(dt);
    SyncPopups(dt);
}

// Runs everything in the scene that takes time: doors, carousel, highlights and the tutorial hand.
// Other methods merely set targets and timers for it. For most of these timers a negative value
// means idle.
void PyramidController::SyncWorld(float dt) {
    for (DoorAnimation& d : ui.doorAnimation) d.Step(dt);
    // The carousel's move to its item; at its end the endless ends jump to their twins.
    if (ticket && ticket->pyramidScrollContent && carouselT_ < 1) {
        carouselT_ = std::min(1.0f, carouselT_ + dt / kCarouselMove);
        // Fast at first and slowing down: halfway through the time the move has covered three
        // quarters of the distance.
        const float e = 1 - (1 - carouselT_) * (1 - carouselT_);
        Node& content = *ticket->pyramidScrollContent;
        const Vec3 p = content.LocalPosition();
        content.SetLocalPosition({carouselFrom_ + (carouselTo_ - carouselFrom_) * e, p.y, p.z});
        if (carouselT_ >= 1) {
            int& at = ticket->pyramidSelectedSymbolToFindID;
            // Both jumps are nine items long, 12 to 3 and 1 to 10. From the resting positions
            // 2..11 a step in either direction thus ends in that range again, with neighbours on
            // both sides.
            if (at == 12) at = 3;
            if (at == 1) at = 10;
            // The content is placed from the position after the jump. This has to come before the
            // input is released, or a new drag would start from the old place.
            content.SetLocalPosition({-kItemSpacing * static_cast<float>(at), p.y, p.z});
            if (carouselUnlock_) SetBlock(false);
        }
    }
    if (ticket && ticket->pyramidScrollContent) {
        const float cx = ticket->pyramidScrollContent->LocalPosition().x;
        for (size_t i = 0; i < ticket->pyramidScrollContentItems.size(); ++i) {
            SpriteRenderer* item = ticket->pyramidScrollContentItems[i];
            // With item 5 centred, items 4 to 6 are at most one spacing away and show, while 3 and
            // 7 are two away and are hidden. The extra 0.45 keeps an item visible while it slides
            // in or out.
            if (!item) continue;
            // Only the items behind the three doors show.
            item->SetActive(std::fabs(kItemSpacing * static_cast<float>(i) + cx) < kItemSpacing * 1.45f);
        }
    }
    // The picked symbol stays above the doors for its show.
    if (pickedOrderWait_ >= 0) {
        pickedOrderWait_ -= dt;
        // The wait drops below zero in a single frame, so the picked symbol goes back down, and
        // the looping particles start, once per pick.
        if (pickedOrderWait_ < 0 && ticket && pickedItem_ >= 0 &&
            static_cast<size_t>(pickedItem_) < ticket->pyramidScrollContentItems.size())
            ticket->pyramidScrollContentItems[static_cast<size_t>(pickedItem_)]->SetSortingOrder(2);
        if (pickedOrderWait_ < 0 && ui.selectParticlesLoop) ui.selectParticlesLoop->Play();
    }
    if (ui.selectHighlightSR) {
        // Fades in over 0.25 s but out in 0.1 s.
        selectAlpha_ = Towards(selectAlpha_, selectTarget_, dt / (selectTarget_ > selectAlpha_ ? 0.25f : 0.1f));
        ui.selectHighlightSR->SetAlpha(selectAlpha_);
        const Vec3 p = ui.selectHighlightSR->LocalPosition();
        ui.selectHighlightSR->SetLocalPosition({selectX_, p.y, p.z});
    }
    if (ui.scratchHighlight) {
        // The scratch highlight follows the collect button, at no more than 0.8 alpha.
        scratchAlpha_ = Towards(scratchAlpha_, game.CollectShown() ? 1.0f : 0.0f, dt / 0.25f);
        ui.scratchHighlight->SetAlpha(scratchAlpha_ * 0.8f);
    }
    // The row highlighter: a wait, a jump to the row, then a fade in and a pulse 1 -> 0 over 1.35 s, again and again.
    if (ui.pyramidLevelHighlighter && ui.pyramidLevelHighlighterSR) {
        if (highlightWait_ >= 0) {
            highlightWait_ -= dt;
            // The row changes place in one jump after the wait, and the clock for fade and pulse
            // starts again from 0.
            if (highlightWait_ < 0 && highlightRow_ >= 0) {
                const Vec3 p = ui.pyramidLevelHighlighter->LocalPosition();
                ui.pyramidLevelHighlighter->SetLocalPosition(
                    {p.x, pyramidLevelHighlighterPosY[static_cast<size_t>(highlightRow_)], p.z});
                highlightAge_ = 0;
                highlightFadeOut_ = -1;
                // The width grows or shrinks from what it is now, so the bar glides to the new
                // row's size.
                highlightWidthFrom_ = ui.pyramidLevelHighlighterSR->Size().x;
            }
        }
        // The fade-out goes before the pulse. highlightFadeOut_ serves as a switch here: its value
        // is not counted up, and alpha alone tells when the fade is done.
        if (highlightFadeOut_ >= 0) {
            highlightAlpha_ = Towards(highlightAlpha_, 0, dt / 0.15f);
            if (highlightAlpha_ <= 0) highlightFadeOut_ = -1;
        } else if (highlightAge_ >= 0 && highlightRow_ >= 0) {
            highlightAge_ += dt;
            const float t = highlightAge_;
            // After the fade in, alpha falls from 1 to 0 and jumps back: at 0.25 s it is 1, at
            // 0.925 s 0.5, and at 1.6 s 1 again.
            highlightAlpha_ = t < 0.25f ? t / 0.25f : 1 - std::fmod(t - 0.25f, 1.35f) / 1.35f;
            const float w = pyramidLevelHighlighterWidth[static_cast<size_t>(highlightRow_)];
            const float k = std::min(1.0f, t / 0.25f);
            ui.pyramidLevelHighlighterSR->SetSize({highlightWidthFrom_ + (w - highlightWidthFrom_) * k, 1.9f});
        }
        ui.pyramidLevelHighlighterSR->SetAlpha(highlightAlpha_);
        ui.pyramidLevelHighlighter->SetActive(highlightAlpha_ > 0.001f);
    }
    // The tutorial hand swings to x 1.44 and back in 0.7 s each way.
    if (ui.tutorialHand) {
        if (handShown_) {
            handAge_ += dt;
            const float phase = std::fmod(handAge_, 1.4f);
            // A triangle wave: 0.35 s into the cycle the hand is at 0.72, at 0.7 s at 1.44, and at
            // 1.05 s back at 0.72.
            const float x = 1.44f * (phase < 0.7f ? phase / 0.7f : 2 - phase / 0.7f);
            const Vec3 p = ui.tutorialHand->LocalPosition();
            ui.tutorialHand->SetLocalPosition({x, p.y, p.z});
        } else if (handHide_ >= 0) {
            handHide_ += dt;
            // The hand shrinks to nothing in 0.35 s and is switched off afterwards, not at once.
            const float s = std::max(0.0f, 1 - handHide_ / 0.35f);
            ui.tutorialHand->SetLocalScale({s, s, 1});
            if (s <= 0) {
                handHide_ = -1;
                ui.tutorialHand->SetActive(false);
            }
        }
    }
}

// Derives each popup's height, alpha and scale from its age alone. Height is counted from startY,
// so adding up small steps cannot make it drift.
void PyramidController::SyncPopups(float dt) {
    for (Popup& p : popups_) {
        p.age += dt;
        const float rise = std::min(1.0f, p.age / kPopupTime);
        const Vec2 pos = p.label->AnchoredPosition();
        p.label->SetAnchoredPosition({pos.x, p.startY + kPopupRise * rise});
        float alpha = std::min(1.0f, p.age / 0.15f);
        if (p.age > kPopupTime + 0.25f) alpha = std::max(0.0f, 1 - (p.age - kPopupTime - 0.25f) / 0.25f);
        p.label->SetAlpha(alpha);
        const float s = std::min(1.0f, p.age / 0.2f);
        p.label->SetLocalScale({s, s, 1});
    }
    // Removal has its own loop because erase invalidates iterators; it continues from the one
    // erase returns. The popup merely points to its label, so the label must be destroyed before
    // the entry goes.
    for (auto it = popups_.begin(); it != popups_.end();) {
        if (it->age > kPopupTime + 0.5f) {
            it->label->Destroy();
            it = popups_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- PyramidHost ---

void PyramidController::AddXP(int32_t xp) {
    if (GameShell* s = Shell()) s->AddXPNew(xp);
}

void PyramidController::RefreshCounters() {
    if (GameShell* s = Shell()) s->RefreshCoinsDiamondsValueUI();
}

void PyramidController::Notice(const char* term, bool upperCase) {
    IngameNotifications::ShowNotification(upperCase ? TrUpper(term) : Tr(term), 1.25f);
}

void PyramidController::AddVipPoints(uint64_t points) {
    if (vip)
        vip->AddVipPoints(points);
    else
        VipController::WAIT_TO_SHOW = true;
}

void PyramidController::ClearVipWait() {
    VipController::WAIT_TO_SHOW = false;
}

void PyramidController::TutorialStage(int stage) {
    if (tutorial) tutorial->SetStage_Pyramid(stage);
}

void PyramidController::SetState(GameState state) {
    // Entering the door choice clears what the last pick left behind and puts the carousel in
    // order before the shell hears of the new state.
    if (state == GameState::PYRAMID_SELECT_SYMBOL) {
        selectTarget_ = 0;
        if (ui.selectParticlesLoop) {
            ui.selectParticlesLoop->Stop();
            ui.selectParticlesLoop->Clear();
        }
        if (ticket) {
            // A position outside 2..11 could lack neighbours on one side, so the carousel falls
            // back to its first position.
            if (ticket->pyramidSelectedSymbolToFindID < 2 || ticket->pyramidSelectedSymbolToFindID > 11)
                ticket->pyramidSelectedSymbolToFindID = kFirstCarouselPosition;
            if (ticket->pyramidScrollContent) {
                const Vec3 p = ticket->pyramidScrollContent->LocalPosition();
                // Placed directly, without a move, so that a half-dragged carousel does not stay
                // between two items.
                ticket->pyramidScrollContent->SetLocalPosition(
                    {-kItemSpacing * static_cast<float>(ticket->pyramidSelectedSymbolToFindID), p.y, p.z});
            }
        }
    }
    if (GameShell* s = Shell()) s->SetGameState(state, true, false);
}

void PyramidController::SetBlock(bool blocked) {
    // Both blocks are switched as a pair; MoveToSymbol sets them and the end of the move in
    // SyncWorld lifts them together.
    GameShell::SetBlockUI(blocked);
    InputManager::BLOCK_INPUT = blocked;
}

void PyramidController::PlaySound(Sound sound) {
    GameShell* s = Shell();
    if (!s) return;
    GameSounds& gs = s->Sounds();
    switch (sound) {
        case Sound::DoorPick:
            gs.PlayPyramidSymbolPickDoors();
            break;
        case Sound::Play:
            gs.PlayPyramidPlay();
            break;
        case Sound::Fail:
            gs.PlayPyramidFail();
            break;
        case Sound::CountdownLoop:
            // The countdown borrows Bingo's two sounds.
            gs.PlayBingoCountdownLoop();
            break;
        case Sound::CountdownLoopEnd:
            gs.PlayBingoCountdownLoopEnd();
            break;
        case Sound::StopScratch:
            gs.End();
            break;
    }
}

void PyramidController::PlayRowSound(int level) {
    if (GameShell* s = Shell()) s->Sounds().PlayPyramidNextRow(level);
}

bool PyramidController::ShowRewardedAd(const char* placement, std::function<void()> onReward) {
    ZorvManager* hub = ZorvManager::Instance();
    // False tells the caller that no ad can come; the reward callback is then dropped without
    // being run.
    if (!hub) return false;
    return hub->Ads().ShowRewardedAd(placement, std::move(onReward));
}

void PyramidController::RequestInterstitial(const char* placement) {
    if (ZorvManager* hub = ZorvManager::Instance()) hub->Ads().ShowInterstitial(placement);
}

void PyramidController::AddLostToPiggyBank(uint64_t coins, uint64_t diamonds) {
    if (!piggyBank) return;
    piggyBank->AddLostDiamonds(diamonds);
    piggyBank->AddLostCoins(coins);
}

void PyramidController::ReportAchievement(int which) {
    // Numbers other than 1 and 2 report nothing.
    if (which == 1) SocialCenter::ClimbPyramid1();
    if (which == 2) SocialCenter::ClimbPyramid2();
}

int32_t PyramidController::PyramidTutorial() {
    // Reads as 0 while no player data is loaded.
    return PlayerManager::playerData() ? PlayerManager::Data().pyramidTutorial : 0;
}

PyramidLayout& PyramidController::Layout() {
    // The game reads its card from here. Without a ticket it gets a spare layout, so the rules can
    // run all the same. LayOutCard and RegenerateFromRow make the same choice and must keep doing
    // so, or the game would read a card that was not the one generated.
    return ticket ? ticket->pyramid : spareLayout_;
}

void PyramidController::LayOutCard(int pickedPosition, int chests, int chestOption) {
    if (ticket) {
        // These three values are not among the arguments of GenerateGridForTicket, so they are put
        // on the ticket before the call.
        ticket->pyramidSelectedSymbolToFindID_New = pickedPosition;
        ticket->pyramidMultiplyCaseCount = chests;
        ticket->pyramidBetCaseSelected = chestOption;
        ticket->GenerateGridForTicket(0, -1, 0);
        // Tiles lit in the last round turn white before the new scratch area appears.
        ResetTiles(0);
        ticket->AnimateScratchArea();
    } else {
        spareLayout_.Generate(pickedPosition, PyramidRules::kSymbols, chests, false);
    }
    // The picked symbol is lowered here too, in case the card is laid out before the wait in
    // SyncWorld is over.
    if (ticket && pickedItem_ >= 0 && static_cast<size_t>(pickedItem_) < ticket->pyramidScrollContentItems.size())
        ticket->pyramidScrollContentItems[static_cast<size_t>(pickedItem_)]->SetSortingOrder(2);
}

void PyramidController::RegenerateFromRow(int row, int chests) {
    if (ticket) {
        // The chest count must be on the ticket before the rows are made anew. Tiles from this row
        // on are reset, while earlier cells keep their colour.
        ticket->pyramidMultiplyCaseCount = chests;
        ticket->Pyramid_RegenerateSymbolsFromRow(row);
        ResetTiles(row);
    } else {
        spareLayout_.RegenerateFromRow(row, chests);
    }
}

void PyramidController::FadeInRow(int row) {
    // The row is used as an index below, so one outside the pyramid ends here.
    if (!ticket || row < 0 || row >= PyramidRules::kRows) return;
    ticket->Pyramid_FadeInWinItemsOnLevel(row);
    for (int c : ticket->pyramid.itemsToFadeInPyramid[static_cast<size_t>(row)]) {
        const size_t i = static_cast<size_t>(c);
        // The entries are cell numbers, shared by tiles and glows. Both lists are checked for
        // length because the view may have filled them only in part.
        if (i < ui.cellTiles.size() && ui.cellTiles[i]) ui.cellTiles[i]->SetColor(kLitTile);
        if (i < ui.cellGlows.size() && ui.cellGlows[i]) ui.cellGlows[i]->SetActive(true);
    }
}

void PyramidController::ResetTiles(int fromRow) {
    // Runs from the row's first cell to the end of the list, which relies on cells being numbered
    // row by row.
    for (size_t c = static_cast<size_t>(PyramidRules::GetRowItemsRange(fromRow).first); c < ui.cellTiles.size(); ++c) {
        if (ui.cellTiles[c]) ui.cellTiles[c]->SetColor(Color::White());
        if (c < ui.cellGlows.size() && ui.cellGlows[c]) ui.cellGlows[c]->SetActive(false);
    }
}

void PyramidController::ResetCellFade(int cell) {
    if (ticket)
        if (SingleWinItem* c = ticket->PyramidCell(cell)) c->FadeReset();
}

void PyramidController::ChestPopup(int cell, const CaseReward& reward, const std::string& text) {
    if (!ui.popupLayer) return;
    static constexpr std::array<Color, 3> colors{Color::FromHex(0xFFE908), Color::FromHex(0xBA05FC),
                                                 Color::FromHex(0x32C3FB)};
    Label& label = UiKit::MakeLabel(*ui.popupLayer, "PopupTextPrice", text, UiKit::Body);
    // The coin and diamond texts carry an icon tag, which needs rich text and the sprite asset
    // named in the tag.
    label.SetRichText(true);
    label.SetSpriteAsset("IconPackMasterBar");
    label.SetSizeDelta({420, 90});
    label.SetOutlineWidth(4);
    label.SetOutlineColor(Color::FromHex(0x1B1140));
    // The reward's kind picks the colour: coins, experience, diamonds. The clamp keeps an unknown
    // kind inside the array.
    label.SetColor(colors[static_cast<size_t>(std::clamp(reward[0], 0, 2))]);
    // Starts at no size; SyncPopups grows it to full size in 0.2 s.
    label.SetLocalScale({0, 0, 1});
    label.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    label.SetPivot({0.5f, 0.5f});
    // Stays at the origin if there is no ticket or cell, which puts the text in the middle of the
    // layer.
    Vec3 at{};
    if (ticket)
        if (SingleWinItem* c = ticket->PyramidCell(cell)) at = c->WorldPosition();
    // Chests of one row open together: every second one starts higher, so neighbouring texts do not overlap.
    const float lift = (popups_.size() % 2 == 1) ? 70.0f : 0.0f;
    // A chest at world x 1.5 gets its text 576 canvas units right of the centre.
    label.SetAnchoredPosition({at.x * kCanvasPerWorld, at.y * kCanvasPerWorld + lift});
    // startY has to include the lift, since SyncPopups sets the height from it every frame and
    // would otherwise undo it.
    popups_.push_back({&label, 0, label.AnchoredPosition().y});
}

void PyramidController::FreshMask() {
    if (stm && ticket) stm->CreateMaskTexture(ticket, nullptr);
}

void PyramidController::ClearMaskLevel(int row) {
    if (stm) stm->ClearTextureLevel(row);
}

void PyramidController::CoverMaskLevel(int row) {
    if (stm) stm->ClearTextureLevelPrevious(row);
}

void PyramidController::CloseInfo() {
    if (ticket) ticket->HideInfo();
}

void PyramidController::OpenDoors() {
    for (DoorAnimation& d : ui.doorAnimation) d.OpenDoors();
    selectTarget_ = 0;
}

void PyramidController::DoorPicked(int door) {
    // The picked door stays open and the other two close.
    for (int i = 0; i < 3; ++i)
        if (i != door) ui.doorAnimation[static_cast<size_t>(i)].CloseDoors();
    // Doors 0, 1 and 2 stand one spacing left of the centre, at it and one spacing right. With
    // item 5 centred, door 2 therefore hides item 6.
    selectX_ = kItemSpacing * static_cast<float>(door - 1);
    selectTarget_ = 1;
    pickedItem_ = CarouselPosition() + door - 1;
    if (ticket && pickedItem_ >= 0 && static_cast<size_t>(pickedItem_) < ticket->pyramidScrollContentItems.size())
        ticket->pyramidScrollContentItems[static_cast<size_t>(pickedItem_)]->SetSortingOrder(8);
    // The same delay that the game uses after a pick; SyncWorld lowers the symbol when it is over.
    pickedOrderWait_ = PyramidGame::kPickDelay;
    // Both emitters move to the door now, but just the burst starts here; the loop follows at the
    // end of the wait.
    for (ParticleEmitter* p : {ui.selectParticles, ui.selectParticlesLoop}) {
        if (!p) continue;
        const Vec3 at = p->GetNode().LocalPosition();
        p->GetNode().SetLocalPosition({selectX_, at.y, at.z});
    }
    if (ui.selectParticles) ui.selectParticles->Emit(40);
}

void PyramidController::HighlighterTo(int row) {
    if (row < 0 || row >= PyramidRules::kRows) return;
    highlightRow_ = row;
    // Merely schedules the jump; another call within the wait replaces the row and starts the wait
    // again. At 0.2 s it outlasts the 0.15 s fade-out, so a row being hidden is gone before the
    // bar moves.
    highlightWait_ = 0.2f;
}

void PyramidController::HideHighlighter(bool instant) {
    // Drops a jump still waiting, so a row scheduled earlier does not light up after the hide.
    // Clearing the age as well keeps the pulse from resuming once the fade is done.
    highlightWait_ = -1;
    highlightAge_ = -1;
    if (instant) {
        highlightAlpha_ = 0;
        highlightFadeOut_ = -1;
    } else {
        highlightFadeOut_ = 0;
    }
}

}  // namespace quibb

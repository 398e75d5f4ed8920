/*
 * Runs the ticket menu: the scrolling card list, unlocking, the free-ticket slots, the zoom view
 * with its carousel of look-alike copies, and the touches of a scratch. A touch passes through
 * OnLeftMouseDown, OnLeftMouse and OnLeftMouseUp, which choose list, zoom or scratch handling by
 * the game state recorded at the press. The index highlightedTicket ties the parts together, since
 * the zoom view, the scratch check and the purchase read the chosen ticket through SelectedTicket.
 * Purchases are made by clicking the shell's own buy buttons. Copies move between the pool, the
 * carousel and the leaving list, and the carousel methods keep those three lists consistent.
 */
#include "tickets/TicketsMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/GameUtils.h"
#include "core/IngameNotifications.h"
#include "core/InputManager.h"
#include "core/Prefs.h"
#include "core/TextUtils.h"
#include "core/TutorialGuide.h"
#include "core/UiKit.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/Ray.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "services/SocialCenter.h"
#include "tickets/AssetBundlesManager.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/Ticket.h"

namespace quibb {

namespace {

// May be null, so callers test the result before using the shell.
GameShell* Game() {
    return GameShell::current;
}

bool IsScratchState(GameState s) {
    return s == GameState::GAME_SCRATCH || s == GameState::GAME_SCRATCH_VERSUS;
}

// Sets both input locks to the same value. BLOCK_INPUT is assigned rather than counted, so one
// Block(false) undoes several earlier Block(true) calls; nested users must agree on who releases
// last.
void Block(bool on) {
    GameShell::SetBlockUI(on);
    InputManager::BLOCK_INPUT = on;
}

// Without player data the level counts as 1, so tickets with a required level of 2 or more then
// read as locked.
int32_t PlayerLevel() {
    return PlayerManager::playerData() ? PlayerManager::Data().currentLevel.Get() : 1;
}

void SetCanvasesEnabled(const std::vector<Node*>& canvases, bool on) {
    for (Node* n : canvases)
        if (n) n->AddCanvas().SetEnabled(on);
}

// The free-tickets flag: anchored x when the list is scrolled down, and when it is at its top.
constexpr float kFlagAwayX = -126;
constexpr float kFlagHomeX = 197;

}  // namespace

// Rounds to three decimals with ties going to the even digit: 0.0625 becomes 62.5, then 62, then
// 0.062, while 0.1875 becomes 187.5, then 188, then 0.188. The pointer code passes its drag deltas
// through here before summing them.
float TicketsMenu::RoundHalfEven3(double value) {
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(value * 1000.0) / 1000.0);
}

// Uses the shell's camera when one is set and the engine's main camera otherwise, the same choice
// that Init and Update make, so pointer positions and list scrolling share one scale.
Vec3 TicketsMenu::WorldPointOf(Vec3 screen) {
    const Camera& cam = GameShell::cam ? *GameShell::cam : Engine::Get().MainCamera();
    return cam.ScreenToWorldPoint(screen);
}

// Puts the menu in its hidden state: zoom canvases off, captions at zero scale, list group
// transparent and scrolling disabled. ShowScrollUI and ShowZoomUI later bring the parts back.
void TicketsMenu::Start() {
    SetCanvasesEnabled(ui.canvas_ZoomMenu, false);
    if (ui.randomTicketBtnRT) ui.randomTicketBtnRT->SetLocalScale({0, 0, 0});
    if (ui.chooseYourTicketText) ui.chooseYourTicketText->SetLocalScale({0, 0, 0});
    if (ui.canvasGroup_ScrollMenu) {
        CanvasGroup& g = ui.canvasGroup_ScrollMenu->AddCanvasGroup();
        g.SetAlpha(0);
        g.SetInteractable(false);
    }
    if (ui.scrollRect) {
        ui.scrollRect->SetEnabled(false);
        // Old listeners go first, so a repeated Start does not make one scroll event call
        // ScrollValueChanged twice.
        ui.scrollRect->OnValueChanged().RemoveAllListeners();
        ui.scrollRect->OnValueChanged().AddListener([this](Vec2 p) { ScrollValueChanged(p); });
    }
}

// Player data must be loaded before this runs, because the bundle version is read from it without
// a check. Free slots are filled before the locks are scanned, and the buttons are bound before
// the callback tells the caller that the menu is ready.
void TicketsMenu::Init(std::function<void()> onInitCompleted) {
    if (stm) stm->Init();
    AssetBundlesManager::AutoHandleAssetBundles(*this, PlayerManager::Data().ticketBundleVersion.Get());
    if (GameShell* game = Game()) {
        const Ticket* t = SelectedTicket();
        game->Input().PrepareInputForTicket(t ? t->foregroundImage : nullptr);
    }
    ReloadFreeTickets(false);
    RescanLocks();
    RefreshRenderedTickets();
    if (ui.ticketsListGO) ui.ticketsListGO->SetActive(true);
    if (ui.randomTicketBtnRT) ui.randomTicketBtnRT->SetLocalScale({0, 0, 0});
    if (ui.chooseYourTicketText) ui.chooseYourTicketText->SetLocalScale({0, 0, 0});
    BindButtons();
    if (onInitCompleted) onInitCompleted();
    const Camera& cam = GameShell::cam ? *GameShell::cam : Engine::Get().MainCamera();
    // This is a snapshot of the camera's view, not a live one. IsTicketVisible tests against it,
    // so a camera that moves or resizes later needs the planes taken again.
    planes = cam.ViewFrustum().planes;
}

void TicketsMenu::BindButtons() {
    BindZoomButtons();
    for (size_t s = 0; s < ui.freeTicketsBtns.size(); ++s) {
        Button* b = ui.freeTicketsBtns[s];
        if (!b) continue;
        b->OnClick().RemoveAllListeners();
        // The handler captures the slot and looks up the ticket id at click time, so
        // ReloadFreeTickets can change the order without binding the buttons again. An empty slot
        // holds -1, for which the lookup is expected to find no card.
        b->OnClick().AddListener([this, s] {
            const std::vector<int32_t>& order = freeTicketsOrder;
            if (s >= order.size()) return;
            Ticket* t = GetTicketByID(order[s]);
            if (!t) return;
            SetHighlightedTicketAuto(t);
            GameShell* game = Game();
            if (!game) return;
            if (GameShell::AUTOBUY) {
                if (game->ui.freeTicketBtn_Bottom) game->ui.freeTicketBtn_Bottom->Click();
            } else {
                game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
            }
        });
    }
    if (ui.freeTicketsFlag_Btn) {
        ui.freeTicketsFlag_Btn->OnClick().RemoveAllListeners();
        ui.freeTicketsFlag_Btn->OnClick().AddListener([this] {
            Block(true);
            ScrollView* scroll = ui.scrollRect;
            // The input lock was taken just above, so this early exit has to give it back; on the
            // normal path the tween's completion does.
            if (!scroll) return Block(false);
            const Vec2 from = scroll->NormalizedPosition();
            Tweens::To(
                *scroll, [] { return 0.0f; },
                [scroll, from](float t) {
                    // Interpolates from the position at the click to the top at (1, 1). Starting
                    // at y = 0.2, the halfway point t = 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
                    scroll->SetNormalizedPosition(from + (Vec2{1, 1} - from) * t);
                },
                1.0f, 0.5f)
                .OnComplete([] { Block(false); });
        });
    }
}

// Returns null when the index is outside the list, and may also return a null entry of the list,
// so one null test by the caller covers both cases.
Ticket* TicketsMenu::SelectedTicket() const {
    if (highlightedTicket < 0 || static_cast<size_t>(highlightedTicket) >= tickets.size()) return nullptr;
    return tickets[static_cast<size_t>(highlightedTicket)];
}

Ticket* TicketsMenu::GetTicketByID(int32_t id) const {
    for (Ticket* t : tickets)
        if (t && t->ID() == id) return t;
    return nullptr;
}

// A missing id gives tickets.size() rather than -1, so callers compare the result with the size
// before indexing. Of several tickets with the same id the first wins.
int32_t TicketsMenu::GetTicketIndexByID(int32_t id) const {
    for (size_t i = 0; i < tickets.size(); ++i)
        if (tickets[i] && tickets[i]->ID() == id) return static_cast<int32_t>(i);
    return static_cast<int32_t>(tickets.size());
}

// An unknown or null ticket leaves the previous highlight in place. Selection goes by id, so an
// object that merely carries the same id selects the list's own card.
void TicketsMenu::SetHighlightedTicketAuto(const Ticket* ticket) {
    if (!ticket) return;
    const int32_t i = GetTicketIndexByID(ticket->ID());
    if (static_cast<size_t>(i) < tickets.size()) highlightedTicket = i;
}

// Tests the level alone and not the tap, so a ticket still waiting for its unlocking tap is
// included: at level 5 a ticket that needs level 5 is returned although LockStateOf may say
// TapToUnlock. Tickets without data are left out here, whereas LockStateOf treats them as level 1.
std::vector<Ticket*> TicketsMenu::GetPaidUnlockedTickets() const {
    std::vector<Ticket*> out;
    const int32_t level = PlayerLevel();
    for (Ticket* t : tickets)
        if (t && t->Price() != 0 && t->ticketData && t->ticketData->unlockedAtLevel <= level) out.push_back(t);
    return out;
}

std::vector<Ticket*> TicketsMenu::GetFreeTickets() const {
    std::vector<Ticket*> out;
    for (Ticket* t : tickets)
        if (t && t->Price() == 0) {
            Log::Info("Free ticket: " + (t->ticketData ? t->ticketData->ticketName : std::string()));
            out.push_back(t);
        }
    return out;
}

// For a ticket that needs level 5: at level 4 it is Locked even if a tap is recorded, at level 5
// it is TapToUnlock until tapped, and then Open. A required level below 2 is Open from the start
// and needs no tap.
TicketsMenu::LockState TicketsMenu::LockStateOf(int32_t unlockedAtLevel, int32_t level, bool tapUnlocked) {
    if (unlockedAtLevel < 2) return LockState::Open;
    if (level < unlockedAtLevel) return LockState::Locked;
    return tapUnlocked ? LockState::Open : LockState::TapToUnlock;
}

TicketsMenu::LockState TicketsMenu::LockStateOf(const Ticket& ticket) const {
    const int32_t l = ticket.ticketData ? ticket.ticketData->unlockedAtLevel : 1;
    return LockStateOf(l, PlayerLevel(), PlayerManager::IsUnlockedByTap(ticket.ID()));
}

// Recomputes the lock state of the cards, their price labels, the tap buttons and the versus
// button from the player's current level and taps. Call it again after a change to any of these,
// as the unlock callbacks do.
void TicketsMenu::RescanLocks() {
    const int32_t level = PlayerLevel();
    Localization& loc = Localization::Shared();
    // Kept index for index with tickets, so the second loop can reuse the states. A null ticket
    // keeps the initial Open, but both loops skip it.
    std::vector<LockState> states(tickets.size(), LockState::Open);
    bool allReached = true;
    for (size_t i = 0; i < tickets.size(); ++i) {
        Ticket* t = tickets[i];
        if (!t) continue;
        const int32_t l = t->ticketData ? t->ticketData->unlockedAtLevel : 1;
        if (l > 1 && l > level) allReached = false;
        states[i] = LockStateOf(*t);
        if (states[i] == LockState::TapToUnlock && Prefs::IsOpen()) {
            const std::string key = "tic_" + std::to_string(t->ID());
            // The preference marks that the notice for this ticket has been shown. Without it,
            // each rescan would announce the same waiting ticket again.
            if (Prefs::Plain().GetInt(key, 0) == 0) {
                IngameNotifications::ShowNotification(
                    loc.Translate("NewTicketUnlocked") + ": " +
                        loc.ToUpper(t->ticketData ? t->ticketData->ticketName : std::string()),
                    1.25f);
                Prefs::Plain().SetInt(key, 1);
            }
        }
        // A ticket waiting for its tap is still locked: the card shows the dark lock and the turning star.
        t->SetIfLocked(states[i] != LockState::Open, states[i] == LockState::TapToUnlock);
    }
    // Depends on levels alone: tickets that still wait for their tap do not hold this back.
    if (allReached) SocialCenter::AddictedToScratching();

    for (size_t i = 0; i < ui.menuTicketPrices.size() && i < tickets.size(); ++i) {
        Ticket* t = tickets[i];
        if (!t) continue;
        if (i < ui.menuTicketTapUnlockBtns.size() && ui.menuTicketTapUnlockBtns[i]) {
            Button* b = ui.menuTicketTapUnlockBtns[i];
            b->SetActive(states[i] == LockState::TapToUnlock);
            b->OnClick().RemoveAllListeners();
            // Captures the index rather than the ticket; UnlockByButton checks it against the list
            // when the click comes. The old listeners were removed first because rescans repeat
            // and one click must unlock once.
            b->OnClick().AddListener([this, i] { UnlockByButton(static_cast<int32_t>(i)); });
        }
        if (Label* label = ui.menuTicketPrices[i]) {
            const int32_t l = t->ticketData ? t->ticketData->unlockedAtLevel : 1;
            // The price appears once the ticket is Open. A ticket waiting for its tap still shows
            // its required level, like a locked one.
            if (states[i] == LockState::Open)
                label->SetText(TextUtils::FormatPriceValue(t->Price()) + "<sprite=\"IconPackMasterBar\" index=2>");
            else
                label->SetText(loc.ToUpper(loc.Translate("LEVEL")) + " " + std::to_string(l));
        }
    }
    // With no versusTierLocked callback set, the versus mode counts as locked. The second argument
    // says that the tap is still owed, which VersusBtn_SetLocked considers after the lock itself.
    VersusBtn_SetLocked(!versusTierLocked || versusTierLocked(0),
                        PlayerManager::playerData() && PlayerManager::Data().unlockedVersusTap == 0);
}

// Chooses the three free tickets to show and places their cards in the slots. An order that
// already has three entries is kept, so repeated calls do not reshuffle it; skipRandom also
// prevents the first random draw, which leads to the default order when none is set.
void TicketsMenu::ReloadFreeTickets(bool skipRandom) {
    auto isFreeCard = [this](int32_t id) { return id > kFreeTicketIdsAbove && GetTicketByID(id) != nullptr; };
    std::vector<int32_t> candidates;
    // Keeps ids that are in the free range, have a card and were not added before, so a repeated
    // id in the source list cannot fill two slots.
    for (int32_t id : ticketsToChooseRandom)
        if (isFreeCard(id) && std::find(candidates.begin(), candidates.end(), id) == candidates.end())
            candidates.push_back(id);
    std::vector<int32_t> order = freeTicketsOrder;
    if (!skipRandom && order.size() != 3 && candidates.size() >= 3)
        order = GameUtils::GetRandomItemsFromList(candidates, 3);
    // An order that is not three distinct free tickets with cards gives way to the default one.
    auto sound = [&](const std::vector<int32_t>& o) {
        if (o.size() != 3) return false;
        // Each id is searched for among the entries before it, [0, i), which finds duplicates
        // without a second container. For {99, 100, 99} the third entry is found at position 0 and
        // the order is rejected.
        for (size_t i = 0; i < o.size(); ++i)
            if (!isFreeCard(o[i]) || std::find(o.begin(), o.begin() + static_cast<std::ptrdiff_t>(i), o[i]) !=
                                         o.begin() + static_cast<std::ptrdiff_t>(i))
                return false;
        return true;
    };
    if (!sound(order)) {
        if (order != std::vector<int32_t>{99, 103, 100})
            Log::Warning("RELOAD FREE TICKETS: the order is not three distinct free tickets; the default is used");
        order = {99, 103, 100};
    }
    // A slot without a card takes a candidate not yet shown; with none left it stays empty (-1).
    for (size_t s = 0; s < order.size(); ++s) {
        if (isFreeCard(order[s])) continue;
        std::vector<int32_t> left;
        // Ids already in the order are excluded, including those of later slots, so a replacement
        // never duplicates a neighbour. If 103 has no card in {99, 103, 100} and the candidates
        // are 99 and 104, then 104 takes the middle slot.
        for (int32_t id : candidates)
            if (std::find(order.begin(), order.end(), id) == order.end()) left.push_back(id);
        order[s] = left.empty() ? -1 : GameUtils::GetRandomItemFromList(left);
        if (order[s] >= 0) Log::Info("RELOAD FREE TICKETS WRONG NUMBER REPLACED WITH: " + std::to_string(order[s]));
    }
    freeTicketsOrder = order;

    // Cards in the free range are switched off before the chosen ones are switched on, so those
    // shown by an earlier order do not stay in the list.
    for (Ticket* t : tickets)
        if (t && t->ID() > kFreeTicketIdsAbove) t->SetActive(false);
    const Vec3 slots[3] = {leftSlotPos, centerSlotPos, rightSlotPos};
    for (size_t s = 0; s < order.size(); ++s) {
        if (s < ui.freeTicketsBtns.size() && ui.freeTicketsBtns[s]) ui.freeTicketsBtns[s]->SetActive(order[s] >= 0);
        Ticket* t = order[s] >= 0 ? GetTicketByID(order[s]) : nullptr;
        if (!t) continue;
        t->SetActive(true);
        if (s < 3) t->SetLocalPosition(slots[s]);
    }
}

// The lock wins over the tap: with both flags set the button shows the plain locked look. The tap
// prompt and its turning star appear when the level is reached and the tap is still owed.
void TicketsMenu::VersusBtn_SetLocked(bool locked, bool tapToUnlock) {
    Log::Debug(std::string("VersusBtn_SetLocked: ") + (locked ? "True" : "False") + " " +
               (tapToUnlock ? "True" : "False"));
    auto set = [](Node* n, bool on) {
        if (n) n->SetActive(on);
    };
    if (tapToUnlock && !locked) {
        set(ui.mpBtn_TapToUnlockBigBG, true);
        set(ui.mpBtn_lockedContent, false);
        set(ui.mpBtn_tapToUnlockContent, true);
        set(ui.mpBtn_lockedBg, true);
        AnimateTapToUnlock();
    } else if (locked) {
        set(ui.mpBtn_lockedContent, true);
        set(ui.mpBtn_tapToUnlockContent, false);
        set(ui.mpBtn_TapToUnlockBigBG, false);
        set(ui.mpBtn_lockedBg, true);
    } else {
        set(ui.mpBtn_TapToUnlockBigBG, false);
        set(ui.mpBtn_lockedBg, false);
    }
}

void TicketsMenu::AnimateTapToUnlock() {
    Node* star = ui.mpBtn_darkLockStarRT;
    if (!star) return;
    // Every rescan can come here again. Ending the running turn and resetting the angle keeps
    // endless relative rotations from adding up; a single one turns 5 / 0.15, about 33 degrees a
    // second, or a full circle in 10.8 s.
    Tweens::KillTweensOf(*star, true);
    star->SetLocalEulerAngles({0, 0, 0});
    // 5 degrees every 0.15 s without end.
    Tweens::RotateLocal(*star, {0, 0, 5}, 0.15f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
}

void TicketsMenu::PrepareList() {
    // The cards get their pictures from the package when the list starts; the list made ready now needs them now.
    if (!artGivenAhead_) {
        artGivenAhead_ = true;
        AssetBundlesManager::GiveCardsAhead(tickets);
    }
    // This local hides the member of the same name, which is why the lines below reach the menu's
    // nodes through this->ui.
    UISystem& ui = Engine::Get().UI();
    if (this->ui.ticketsListGO) ui.PrepareDrawings(*this->ui.ticketsListGO);
    if (this->ui.canvasGroup_ScrollMenu) ui.PrepareDrawings(*this->ui.canvasGroup_ScrollMenu);
}

void TicketsMenu::SetTicketsListCanvasEnabled(bool enabled) {
    SetCanvasesEnabled(ui.canvas_ScrollMenu, enabled);
}

// Opens the list. The group starts at alpha 0 and scrolling is enabled when the fade ends, so the
// list cannot be dragged while it is still appearing; without a group, scrolling starts at once.
void TicketsMenu::ShowScrollUI() {
    SetTicketsListCanvasEnabled(true);
    Reparent();
    if (ui.canvasGroup_ScrollMenu) {
        CanvasGroup& g = ui.canvasGroup_ScrollMenu->AddCanvasGroup();
        g.SetInteractable(true);
        g.SetAlpha(0);
        Tweens::Fade(*ui.canvasGroup_ScrollMenu, 1, 0.25f).OnComplete([this] {
            if (ui.scrollRect) ui.scrollRect->SetEnabled(true);
        });
    } else if (ui.scrollRect) {
        ui.scrollRect->SetEnabled(true);
    }
    if (Node* flag = ui.freeTicketsFlag) {
        // The bobbing below loops without end, so an earlier one is ended before a new one starts.
        Tweens::KillTweensOf(*flag);
        Tweens::MoveAnchoredY(*flag, -210, 1.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
}

// No node changes its parent here. The cards grow back to list size, undoing the zero scale left
// by HideScrollUI, and the list node returns to its depth for scrolling.
void TicketsMenu::Reparent() {
    for (Ticket* t : tickets)
        if (t) Tweens::Scale(*t, kListCardScale, 0.35f);
    if (Node* list = ui.ticketsListGO) {
        Vec3 p = list->LocalPosition();
        p.z = -0.5f;
        list->SetLocalPosition(p);
    }
}

// Shrinks the cards away for the zoom view. The selected card stays, because the zoom view goes on
// using it, unless the caller forces it to hide too.
void TicketsMenu::HideScrollUI(bool forceSelectedToHide, float time) {
    SetTicketsListCanvasEnabled(false);
    if (ui.canvasGroup_ScrollMenu) {
        Node* group = ui.canvasGroup_ScrollMenu;
        Tweens::Fade(*group, 0, 0.15f).OnComplete([group] { group->AddCanvasGroup().SetInteractable(false); });
    }
    const Ticket* selected = SelectedTicket();
    for (Ticket* t : tickets) {
        if (!t || (t == selected && !forceSelectedToHide)) continue;
        Tweens::KillTweensOf(*t);
        // A card outside the view is set to zero at once, since nobody would see its tween.
        if (IsTicketVisible(*t))
            Tweens::Scale(*t, 0, time);
        else
            t->SetLocalScale({0, 0, 0});
    }
    if (ui.freeTicketsFlag) Tweens::KillTweensOf(*ui.freeTicketsFlag);
}

void TicketsMenu::HideWinGrids() {
    for (Ticket* t : tickets)
        if (t) t->HideWinGrid();
}

// Takes the list off without animation and unloads the asset bundles before reporting completion.
// This differs from HideScrollUI, which keeps the list node active for the zoom.
void TicketsMenu::Hide(std::function<void()> onComplete) {
    if (ui.scrollRect) ui.scrollRect->SetEnabled(false);
    if (ui.canvasGroup_ScrollMenu) {
        CanvasGroup& g = ui.canvasGroup_ScrollMenu->AddCanvasGroup();
        g.SetAlpha(0);
        g.SetInteractable(false);
    }
    if (ui.ticketsListGO) ui.ticketsListGO->SetActive(false);
    AssetBundlesManager::Unload();
    if (onComplete) onComplete();
}

// A card without a background image has no bounds to test and counts as not visible.
bool TicketsMenu::IsTicketVisible(const Ticket& ticket) const {
    if (!ticket.backgroundImage) return false;
    Frustum f;
    f.planes = planes;
    return f.Intersects(ticket.backgroundImage->GetBounds());
}

void TicketsMenu::ScrollValueChanged(Vec2 position) {
    Node* flag = ui.freeTicketsFlag;
    if (!flag) return;
    const float x = flag->AnchoredPosition().x;
    // At exactly 0.8 the target is the flag's present x, so nothing starts. Scrolling from 0.9 to
    // 0.7 sends the flag to -126; a further event at 0.6 yields the same target and is dropped by
    // the next test.
    const float target = position.y < 0.8f ? kFlagAwayX : position.y > 0.8f ? kFlagHomeX : x;
    // Once on its way there, the flag is left to its slide.
    if (target == x || target == flagTarget_) return;
    flagTarget_ = target;
    Tweens::MoveAnchoredX(*flag, target, 0.5f);
}

void TicketsMenu::Update() {
    // The world cards follow the list's scroll view: the follower sits where the scroll content is.
    if (!ui.menuScrollFollower || !ui.scrollRect || !ui.scrollRect->Content() || !Game()) return;
    if (!ui.ticketsListGO || !ui.ticketsListGO->ActiveInHierarchy()) return;
    // World units per canvas unit: the camera's visible height over the canvas's laid-out height.
    const Camera& cam = GameShell::cam ? *GameShell::cam : Engine::Get().MainCamera();
    const float canvasHeight = Game()->CanvasSize().y;
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // heights; the division below needs a positive value.
    if (!(canvasHeight > 0)) return;
    // An orthographic camera shows twice its size in height. With size 5 and a canvas 1000 units
    // high, a content offset of 300 becomes 300 * 10 / 1000 = 3 world units.
    const float y = ui.scrollRect->Content()->AnchoredPosition().y * 2 * cam.OrthographicSize() / canvasHeight;
    Vec3 p = ui.menuScrollFollower->LocalPosition();
    // Writes the position only when it differs, so a resting list does not touch the node each
    // frame.
    if (p.y != y) ui.menuScrollFollower->SetLocalPosition({p.x, y, p.z});
}

// --- unlocking ---

void TicketsMenu::UnlockTicket(Ticket& ticket, std::function<void()> afterUnlock) {
    Block(true);
    // The tap is recorded and saved before the animation starts, so the rescan that callers run in
    // afterUnlock can already find the ticket unlocked.
    PlayerManager::AddUnlockedTapId(ticket.ID());
    PlayerManager::Save();
    if (GameShell* game = Game()) game->Sounds().PlaySinglePieceVipUnlock();
    ticket.AnimateUnlocked(std::move(afterUnlock));
    if (TutorialGuide::TUTORIAL_IN_PROGRESS) AnalyticsEvents::Tutorial(6);
}

// Empty list entries and indices out of range are ignored. The unlocked ticket also becomes the
// selected one, as with a tap on its card.
void TicketsMenu::UnlockByButton(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= tickets.size() || !tickets[static_cast<size_t>(index)]) return;
    Ticket& t = *tickets[static_cast<size_t>(index)];
    SetHighlightedTicketAuto(&t);
    UnlockTicket(t, [this] { RescanLocks(); });
}

// Does something only at the tutorial stage that returns to the list. Input stays locked while one
// dialog closes and the next opens; the callback of the second dialog releases it.
void TicketsMenu::TutorialStepAfterUnlock() {
    GameShell* game = Game();
    TutorialGuide* tutorial = game ? &game->Guide() : nullptr;
    if (!TutorialGuide::TUTORIAL_IN_PROGRESS || !tutorial || tutorial->Stage() != TutorialStage::BackToTheList) return;
    Block(true);
    tutorial->HideDialog(
        [tutorial] { tutorial->ShowDialog(tutorial->step_3, "Tutorial/Tutorial_4", [] { Block(false); }); });
}

// --- pointer routing ---

void TicketsMenu::OnLeftMouseDown(const Ray& /*ray*/, Vec3 point, GameState state) {
    // The whole touch belongs to the state it began in. OnLeftMouse ignores holds in another
    // state, so a touch that opens the zoom does not go on to turn the carousel.
    startClickState = state;
    holdDropped = false;
    if (state == GameState::MENU_TICKETS_SCROLL || state == GameState::MENU_TICKETS_ZOOM) {
        if (ui.menuScrollFollower) Tweens::KillTweensOf(*ui.menuScrollFollower);
        const Vec3 w = WorldPointOf(point);
        prevWorldX = w.x;
        prevWorldY = w.y;
        currentDeltaY = previousDeltaY = currentDeltaXzoom = previousDeltaXzoom = 0;
    } else if (IsScratchState(state)) {
        if (GameShell* game = Game()) {
            game->StopHandHint();
            game->Input().HideHandParent();
        }
    }
    deltaSum = 0;
}

void TicketsMenu::OnLeftMouse(const Ray& ray, Vec3 point, GameState state) {
    if (state != startClickState) return;
    if (movementLock) {
        // While the carousel turns, the previous point is not updated either, so the first hold
        // measured afterwards includes the whole way travelled meanwhile. The flag tells the
        // release that this touch must not count as a tap.
        holdDropped = true;
        return;
    }
    if (state == GameState::MENU_TICKETS_SCROLL) {
        const Vec3 w = WorldPointOf(point);
        // Averages this step with the previous delta to smooth the drag. Two steps of 1 downwards,
        // with y falling, give 0.5 and then (1 + 0.5) * 0.5 = 0.75, so deltaSum reaches 1.25. A
        // drag upwards gives negative values.
        const float c = RoundHalfEven3((static_cast<double>(prevWorldY) - w.y + previousDeltaY) * 0.5);
        prevWorldX = w.x;
        prevWorldY = w.y;
        currentDeltaY = previousDeltaY = c;
        deltaSum += c;
    } else if (state == GameState::MENU_TICKETS_ZOOM) {
        const Vec3 w = WorldPointOf(point);
        // Here the previous delta is added without halving, so the value grows with the drag: two
        // steps of 0.1 to the left give 0.1 and then 0.2, and deltaSum is 0.3. The swipe limits in
        // ZoomSwipe therefore apply to this accumulated sum, not to the distance moved.
        const float c = RoundHalfEven3(static_cast<double>(prevWorldX) - w.x + previousDeltaXzoom);
        prevWorldX = w.x;
        prevWorldY = w.y;
        currentDeltaXzoom = previousDeltaXzoom = c;
        deltaSum += c;
    } else if (IsScratchState(state)) {
        OnScratchHold(ray);
    }
}

void TicketsMenu::OnScratchHold(const Ray& ray) {
    // A ray that misses the hit plane paints nothing and skips the fill check; the stroke itself
    // stays open until the release.
    if (!Physics::Raycast(ray, 20, kHitPlaneMask, hits[0])) return;
    // Every second frame paints; the first touch of a stroke paints at once, so the stroke starts where it touched.
    if (stm && (Engine::Get().GetTime().frameCount % 2 == 0 || !stm->StrokeInProgress()))
        stm->PaintTexture(hits[0], true);
    CheckScratchedEnough();
}

void TicketsMenu::CheckScratchedEnough() {
    GameShell* game = Game();
    Ticket* selected = SelectedTicket();
    if (!game || !stm || !selected) return;
    // The call to scratch is a label over the cover, not part of it: it goes once the cover starts to come off.
    if (selected->scratchCallLabel && selected->scratchCallLabel->Enabled() && stm->GetTextureFillRatio() > 0)
        selected->scratchCallLabel->SetEnabled(false);
    const float needed = TutorialGuide::TUTORIAL_IN_PROGRESS ? 0.3f : 0.5f;
    const bool coverDrawn = selected->foregroundImage && selected->foregroundImage->Enabled();
    // More than half of the cover must be gone, or more than 0.3 in the tutorial, so a ratio of
    // 0.4 is enough there and not elsewhere. The panel test keeps further holds from opening the
    // same panel again and from sending the tutorial event twice.
    if (stm->GetTextureFillRatio() > needed && coverDrawn && game->PanelState() != BottomButtonsState::CHECK_WIN) {
        if (PlayerManager::playerData() && PlayerManager::Data().openedTicketsGlobalCount.Get() == 1)
            AnalyticsEvents::Tutorial(2);
        game->ShowBottomPanel(BottomButtonsState::CHECK_WIN, nullptr, 0.15f);
    }
}

void TicketsMenu::EndScratchStroke() {
    if (GameShell* game = Game()) game->Sounds().StopScratch();
    if (stm) stm->PaintTexture_InputCanceled();
}

// Ends the touch according to the state it began in. If the state has changed since, a list or
// zoom touch is dropped without effect, while a scratch must still stop its sound and close its
// stroke.
void TicketsMenu::OnLeftMouseUp(const Ray& ray, GameState state) {
    if (state != startClickState) {
        // The state changed during the touch (the back key while scratching): its stroke still ends.
        if (IsScratchState(startClickState)) EndScratchStroke();
        return;
    }
    if (state == GameState::MENU_TICKETS_SCROLL) {
        OnListRelease(ray);
        deltaSum = 0;
    } else if (state == GameState::MENU_TICKETS_ZOOM) {
        OnZoomRelease(ray);
        deltaSum = 0;
    } else if (IsScratchState(state)) {
        OnScratchRelease(ray);
    }
}

void TicketsMenu::OnScratchRelease(const Ray& ray) {
    // Where the ray meets the hit plane's plane, also beyond the card (the stroke is then painted to its edge).
    GameShell* game = Game();
    const Node* plane = game ? game->Input().hitPlane : nullptr;
    Matrix4x4 toLocal;
    // The matrix must be invertible, which a plane scaled to zero does not allow; in that case the
    // last stretch is left out and the stroke still ends below.
    if (stm && stm->StrokeInProgress() && plane && plane->LocalToWorldMatrix().TryInverse(toLocal)) {
        const Vec3 o = toLocal.MultiplyPoint(ray.origin);
        const Vec3 d = toLocal.MultiplyVector(ray.direction);
        // A ray almost parallel to the plane has no usable crossing point, and dividing by so
        // small a value would give a huge one.
        if (std::fabs(d.z) > 1e-12f) {
            // In local space the plane lies at z = 0, so the ray crosses it at t = -o.z / d.z:
            // from z = -10 with d.z = 1, t is 10.
            const Vec3 p = o + d * (-o.z / d.z);
            constexpr float h = PlaneCollider::Size / 2;
            // Moves the centred local coordinate to texture range: -h gives 0, the centre 0.5 and
            // h / 2 gives 0.75. Results below 0 or above 1 lie beyond the card and are passed on
            // unclamped.
            stm->PaintTextureTo((p.x + h) / PlaneCollider::Size, (p.y + h) / PlaneCollider::Size);
            CheckScratchedEnough();
        }
    }
    // Runs last and on every path, so the final stretch is painted and counted while the stroke is
    // still open.
    EndScratchStroke();
}

// Turns a release on the list into an unlock, a direct purchase or the zoom view. The card is
// highlighted before its lock is tested, so a tap on a locked card still changes the selection.
void TicketsMenu::OnListRelease(const Ray& ray) {
    // A touch whose holds were dropped moved the list in ways not measured: never a tap.
    if (!IsListTap(deltaSum) || holdDropped) return;
    if (!Physics::Raycast(ray, 200, kCardsMask, hits[0]) || !hits[0].collider) return;
    if (ui.scrollRect && ui.scrollRect->Velocity().y != 0) ui.scrollRect->StopMovement();
    // The collider is expected to sit directly under its card; a parent of another type makes the
    // cast null and the tap is ignored.
    Ticket* card = dynamic_cast<Ticket*>(hits[0].collider->Parent());
    if (!card) return;
    SetHighlightedTicketAuto(card);
    Log::Info("CLICKED TICKET: " + std::to_string(card->ID()));
    if (TutorialGuide::TUTORIAL_IN_PROGRESS && card->ID() != 3) return;
    const LockState lock = LockStateOf(*card);
    if (lock == LockState::Locked) return;
    GameShell* game = Game();
    // A free ticket that still waits for its tap skips this branch and opens like an unlocked one.
    if (lock == LockState::TapToUnlock && card->Price() != 0) {
        const int32_t index = GetTicketIndexByID(card->ID());
        UnlockTicket(*card, [this] {
            TutorialStepAfterUnlock();
            RescanLocks();
        });
        if (static_cast<size_t>(index) < ui.menuTicketTapUnlockBtns.size()) {
            if (Button* b = ui.menuTicketTapUnlockBtns[static_cast<size_t>(index)]) {
                Tweens::Fade(*b, 0, 0.3f).OnComplete([b] {
                    b->SetActive(false);
                    // The fade leaves the button transparent. Alpha is restored once it is
                    // inactive, so it will be visible if a later rescan activates it again.
                    b->AddCanvasGroup().SetAlpha(1);
                });
            }
        }
        return;
    }
    if (!game) return;
    if (GameShell::AUTOBUY) {
        if (card->Price() == 0) {
            if (game->ui.freeTicketBtn_Bottom) game->ui.freeTicketBtn_Bottom->Click();
        } else if (PlayerManager::Data().currentMoney.Get() < card->Price()) {
            IngameNotifications::ShowNotification(Localization::Shared().Translate("NO_MONEY_LEFT"), 1.25f);
        } else {
            // The zoom state is entered first and the buy click follows 0.05 s later. The shell is
            // looked up again then, because the pointer from now may no longer be valid.
            game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
            Delay::Execute(
                *this,
                [] {
                    if (GameShell* shell = Game(); shell && shell->ui.buyTicketBtn) shell->ui.buyTicketBtn->Click();
                },
                0.05f);
        }
        return;
    }
    if (TutorialGuide::TUTORIAL_IN_PROGRESS) Block(true);
    game->SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
}

// A swipe takes precedence over a tap: a positive sum turns the carousel left, a negative one
// right, at 0.8 of the normal duration. Only when there is no swipe can the release buy.
void TicketsMenu::OnZoomRelease(const Ray& ray) {
    const int swipe = ZoomSwipe(deltaSum);
    if (swipe > 0) return RotateTickets(0.8f, true);
    if (swipe < 0) return RotateTickets(0.8f, false);
    // A touch whose holds were dropped (the carousel was turning) never buys.
    if (TutorialGuide::TUTORIAL_IN_PROGRESS || holdDropped) return;
    if (!Physics::Raycast(ray, 20, kHitPlaneMask, hits[0])) return;
    GameShell* game = Game();
    const Ticket* selected = SelectedTicket();
    if (!game || !selected) return;
    // The copies in the carousel are made from the selected card, so its price decides the button
    // whichever of them stands in the middle.
    Button* b = selected->Price() != 0 ? game->ui.buyTicketBtn : game->ui.freeTicketBtn_Bottom;
    if (b) b->Click();
}

// --- the zoom view and its carousel ---

void TicketsMenu::BindZoomButtons() {
    if (Button* b = ui.randomTicketBtn) {
        b->OnClick().RemoveAllListeners();
        b->OnClick().AddListener([this] {
            if (TutorialGuide::TUTORIAL_IN_PROGRESS)
                if (GameShell* game = Game()) game->Guide().SetStage(TutorialStage::CarouselTurned);
            RandomTicketRotator();
        });
    }
    if (Button* b = ui.autobuyToggle) {
        b->OnClick().RemoveAllListeners();
        // The first run's tutorial holds autobuy back.
        b->OnClick().AddListener([this] {
            if (!TutorialGuide::TUTORIAL_IN_PROGRESS) SetAutobuy(!GameShell::AUTOBUY);
        });
    }
    // Brings the toggle and the free buttons in line with the AUTOBUY value already in force,
    // since no click has announced it.
    TweenAutobuyLook(GameShell::AUTOBUY);
    ReloadFreeBtns();
}

// Shows the zoom canvases and the caption. The random button appears when the caller asks for it
// and the coins cover the price: with 50 coins a ticket for 50 qualifies. Otherwise its scale is
// set to zero.
void TicketsMenu::ShowZoomUI(bool showChoose) {
    if (ui.scrollRect) ui.scrollRect->SetEnabled(false);
    SetCanvasesEnabled(ui.canvas_ZoomMenu, true);
    if (Node* caption = ui.chooseYourTicketText) {
        Tweens::KillTweensOf(*caption);
        Tweens::Scale(*caption, 1, 0.25f).SetEase(Ease::OutBack);
    }
    const Ticket* selected = SelectedTicket();
    const bool affordable =
        selected && PlayerManager::playerData() && PlayerManager::Data().currentMoney.Get() >= selected->Price();
    // A hide still running would switch the canvases off under the zoom that opens now.
    if (Node* button = ui.randomTicketBtnRT) {
        Tweens::KillTweensOf(*button);
        if (showChoose && affordable) {
            Tweens::Scale(*button, 1, 0.25f).SetEase(Ease::OutBack);
            if (ui.randomTicketBtn) ui.randomTicketBtn->SetInteractable(true);
        } else {
            button->SetLocalScale({0, 0, 0});
        }
    }
}

// The canvases go off when the button has finished shrinking, so the animation can be seen. With
// no button there is nothing to wait for.
void TicketsMenu::HideZoomUI() {
    if (Node* caption = ui.chooseYourTicketText) {
        Tweens::KillTweensOf(*caption);
        Tweens::Scale(*caption, 0, 0.15f);
    }
    Node* button = ui.randomTicketBtnRT;
    if (!button) return SetCanvasesEnabled(ui.canvas_ZoomMenu, false);
    Tweens::KillTweensOf(*button);
    Tweens::Scale(*button, 0, 0.15f).OnComplete([this] { SetCanvasesEnabled(ui.canvas_ZoomMenu, false); });
}

// Slots are offsets from the rotator's parent, or from the stored card position when there is no
// parent. A missing slot counts as offset zero, which puts the ticket on the base point itself.
Vec3 TicketsMenu::SlotPosition(size_t i) const {
    const Vec3 base = ticketRotatorParent ? ticketRotatorParent->LocalPosition() : oriPos;
    const Vec3 slot = i < ticketRotatorPositions.size() && ticketRotatorPositions[i]
                          ? ticketRotatorPositions[i]->LocalPosition()
                          : Vec3{};
    return base + slot;
}

// Builds the carousel around the chosen card: the card in the middle slot, a pooled copy in each
// other one. A call while an old carousel is still shown or shrinking first returns those copies.
void TicketsMenu::CreateTicketsRotator(float oriScale, Ticket* ori, bool assignPos) {
    // Copies still on their way back from the last take-down are parked at once, so the pool is whole.
    for (Ticket* t : std::vector<Ticket*>(leaving_)) {
        Tweens::KillTweensOf(*t);
        PutLightweightToPool(*t);
    }
    leaving_.clear();
    for (Ticket* t : std::vector<Ticket*>(ticketsInRotation))
        if (t && t->LIGHTWEIGHT_TICKET) PutLightweightToPool(*t);
    ticketsInRotation.clear();
    Ticket* card = ori ? ori : SelectedTicket();
    if (!card) return;
    if (assignPos) oriPos = card->LocalPosition();
    // The parent moves to the card, so the slot offsets are laid out around the place where the
    // card stands now.
    if (ticketRotatorParent) ticketRotatorParent->SetLocalPosition(card->LocalPosition());
    card->SetLocalScale(Vec3{1, 1, 1} * oriScale);
    card->SetForMenuZoom();
    rotatorMiddleOriScale = Vec3{1, 1, 1} * oriScale;
    const size_t n = ticketRotatorPositions.size();
    rotatorMiddleIdx = static_cast<int32_t>(n / 2);
    // With autobuy the buy follows at once: copies only when coming back from a scratched ticket (the state machine
    // keeps the card's place exactly then).
    if (GameShell::AUTOBUY && assignPos) return;
    // Too small a pool for the slots leaves the card alone, as autobuy does; the turns then move nothing.
    if (n < 2 || lightWeightTickets.size() + 1 < n) {
        if (n >= 2) Log::Warning("Ticket carousel: the pool holds too few copies; the ticket stands alone");
        ticketsInRotation.push_back(card);
        return;
    }
    const float delay = TutorialGuide::TUTORIAL_IN_PROGRESS ? 0.0f : 0.25f;
    for (size_t i = 0; i < n; ++i) {
        // The card is inserted when the loop reaches the middle, so an index in ticketsInRotation
        // is also the slot number. RotateTickets relies on this.
        if (i == n / 2) {
            ticketsInRotation.push_back(card);
            continue;
        }
        Ticket* copy = GetLightweightFromPool();
        if (!copy) continue;
        copy->SetupLightweightTicket(*card);
        copy->SetActive(true);
        copy->SetLocalPosition(SlotPosition(i));
        copy->SetLocalScale({0, 0, 0});
        copy->SetForMenuZoom();
        Tweens::Scale(*copy, rotatorMiddleOriScale * kSideScale, 0.35f).SetDelay(delay);
        ticketsInRotation.push_back(copy);
    }
}

// Takes the copy that was returned last. When the pool is empty it removes one from the carousel;
// null means that there is no copy in either place, and the caller must check for it.
Ticket* TicketsMenu::GetLightweightFromPool() {
    if (lightWeightTickets.empty()) {
        // The pool is empty: the first copy of the carousel is taken back.
        for (Ticket* t : ticketsInRotation)
            if (t && t->LIGHTWEIGHT_TICKET) {
                Tweens::KillTweensOf(*t);
                t->SetLocalScale({0, 0, 0});
                PutLightweightToPool(*t);
                // PutLightweightToPool has just erased from the vector this loop walks, so going
                // on would use an invalid iterator.
                break;
            }
    }
    if (lightWeightTickets.empty()) {
        Log::Warning("Ticket carousel: no look-alike copy is left");
        return nullptr;
    }
    Ticket* t = lightWeightTickets.back();
    lightWeightTickets.pop_back();
    return t;
}

// Parks a copy off to the side at zero scale and takes it out of both the leaving list and the
// carousel. Returns whether it was still in the carousel. Since it changes both vectors, callers
// must not be iterating over either when they go on.
bool TicketsMenu::PutLightweightToPool(Ticket& ticket) {
    Tweens::KillTweensOf(ticket);
    Vec3 p = ticket.LocalPosition();
    p.x = -40;
    ticket.SetLocalPosition(p);
    ticket.SetLocalScale({0, 0, 0});
    // A copy is never pooled twice, so the pool never hands one copy out for two slots.
    if (std::find(lightWeightTickets.begin(), lightWeightTickets.end(), &ticket) == lightWeightTickets.end())
        lightWeightTickets.push_back(&ticket);
    leaving_.erase(std::remove(leaving_.begin(), leaving_.end(), &ticket), leaving_.end());
    const auto it = std::find(ticketsInRotation.begin(), ticketsInRotation.end(), &ticket);
    if (it == ticketsInRotation.end()) return false;
    ticketsInRotation.erase(it);
    return true;
}

// Takes the carousel apart: copies shrink and return to the pool when their tween ends, and the
// real card goes back to the middle. With no carousel built, as under autobuy, the selected ticket
// is put back to its normal look instead.
void TicketsMenu::DestroyTicketsRotator() {
    Ticket* card = nullptr;
    bool hadCopy = false;
    // The copies leave the carousel at once: a second take-down while they shrink finds none to return again.
    for (Ticket* t : ticketsInRotation) {
        if (!t) continue;
        if (!t->LIGHTWEIGHT_TICKET) {
            card = t;
            continue;
        }
        hadCopy = true;
        leaving_.push_back(t);
        Tweens::KillTweensOf(*t);
        Tweens::Scale(*t, 0, kDestroyTime).OnComplete([this, t] { PutLightweightToPool(*t); });
    }
    ticketsInRotation.clear();
    if (!card) card = SelectedTicket();
    if (!card) return;
    // Turns may have left the real card in a side slot at the smaller scale, so it is returned to
    // the middle slot and size. A card that stood alone never moved and is left as it is.
    if (hadCopy) {
        Tweens::KillTweensOf(*card);
        Tweens::Scale(*card, rotatorMiddleOriScale, kDestroyTime);
        card->SetLocalPosition(SlotPosition(static_cast<size_t>(rotatorMiddleIdx)));
    }
    card->SetForMenuZoom_Revert();
    // A turn may have pointed the scratch input at a copy's image, and that copy is on its way to
    // the pool, so the input is set to the real card again.
    if (GameShell* game = Game()) game->Input().PrepareInputForTicket(card->foregroundImage);
}

// Moves the tickets one slot over and locks pointer movement until the turn is finished. The
// factor m scales the duration. The sound, the lock and onComplete happen even if the carousel is
// too small to turn.
void TicketsMenu::RotateTickets(float m, bool left, std::function<void()> onComplete) {
    GameShell* game = Game();
    if (game && TutorialGuide::TUTORIAL_IN_PROGRESS) game->Guide().SetStage(TutorialStage::CarouselTurned);
    if (game) game->Sounds().PlayTicketSwipe();
    movementLock = true;
    const size_t c = ticketsInRotation.size();
    const size_t n = ticketRotatorPositions.size();
    const size_t mid = static_cast<size_t>(rotatorMiddleIdx);
    // Only a full carousel turns; a lone ticket (autobuy, a short pool) stays where it is.
    if (c == n && c >= 2) {
        for (size_t i = 0; i < c; ++i) {
            Ticket* t = ticketsInRotation[i];
            if (!t) continue;
            Tweens::KillTweensOf(*t);
            // The ticket at the leaving edge jumps to the opposite end instead of sliding across
            // the others. With five slots and a left turn, slot 0 goes to slot 4 while slot 3
            // slides to slot 2, the middle, and grows.
            if (left && i == 0) {
                t->SetLocalPosition(SlotPosition(n - 1));
                continue;
            }
            if (!left && i == c - 1) {
                t->SetLocalPosition(SlotPosition(0));
                continue;
            }
            const size_t to = left ? i - 1 : i + 1;
            Tweens::MoveLocal(*t, SlotPosition(to), kTurnMoveTime * m);
            Tweens::Scale(*t, to == mid ? rotatorMiddleOriScale : rotatorMiddleOriScale * kSideScale,
                          kTurnMoveTime * m);
        }
        // The order follows at once, so that a turn started by a release during this one starts from where the
        // cards are going.
        RotateOrder(ticketsInRotation, left);
        // A tap buys through the card arriving in the middle.
        if (game && ticketsInRotation[mid])
            game->Input().PrepareInputForTicket(ticketsInRotation[mid]->foregroundImage);
    }
    // Counts overlapping turns. If a second one starts during the first, the count goes 2, 1, 0
    // and the movement lock stays until the later one has ended.
    ++turnsRunning_;
    Delay::Execute(
        *this,
        [this, onComplete = std::move(onComplete)]() mutable {
            Engine::Get().GetScheduler().AfterFrames(*this, 1, [this, onComplete = std::move(onComplete)] {
                // The callback comes before the count goes down. When it starts another turn, the
                // count goes from 1 to 2 and back to 1, so the movement lock is not opened between
                // chained turns.
                if (onComplete) onComplete();
                if (--turnsRunning_ <= 0) {
                    turnsRunning_ = 0;
                    movementLock = false;
                }
            });
        },
        kTurnListTime * m);
}

// Starts the random pick: input is blocked, the button shrinks away, and a direction is drawn once
// and kept for the whole run of turns. RandomPickStep releases the block at the end.
void TicketsMenu::RandomTicketRotator() {
    Block(true);
    if (ui.randomTicketBtn) ui.randomTicketBtn->SetInteractable(false);
    if (ui.randomTicketBtnRT) {
        Tweens::KillTweensOf(*ui.randomTicketBtnRT);
        Tweens::Scale(*ui.randomTicketBtnRT, 0, 0.2f);
    }
    RandomPickStep(0, RandomPickTurnsLeft(Random::Range(0, 99)));
}

// Chains the turns by passing itself on as the completion callback: were kRandomPickTurns 3, the
// calls with done at 0, 1 and 2 would turn and the one with 3 would buy. The block is released
// before the null checks, so it does not remain when there is no ticket to buy.
void TicketsMenu::RandomPickStep(int done, bool left) {
    if (done < kRandomPickTurns) {
        RotateTickets(1.0f, left, [this, done, left] { RandomPickStep(done + 1, left); });
        return;
    }
    Delay::Execute(
        *this,
        [this] {
            // The locks go to the buy: it takes them again for the mask wait when it goes through, and a buy that
            // does not (too few coins, no ad) leaves the view usable.
            Block(false);
            GameShell* game = Game();
            const Ticket* selected = SelectedTicket();
            if (!game || !selected) return;
            Button* b = selected->Price() != 0 ? game->ui.buyTicketBtn : game->ui.freeTicketBtn_Bottom;
            if (b) b->Click();
        },
        0.2f);
}

// The flag is set first because ReloadFreeBtns reads it instead of taking a parameter.
void TicketsMenu::SetAutobuy(bool on) {
    GameShell::AUTOBUY = on;
    TweenAutobuyLook(on);
    ReloadFreeBtns();
    Log::Info(std::string("AUTOBUY VALUE: ") + (on ? "True" : "False"));
}

// Animates the toggle to its on or off look. Colour tweens on the caption and border are ended
// first and start from the colour shown at that moment, so a quick second press reverses without a
// jump.
void TicketsMenu::TweenAutobuyLook(bool on) {
    const Color colour = on ? Color{0, 1, 0, 1} : Color{0, 0.15686275f, 0, 1};
    auto tint = [colour](Graphic* g) {
        if (!g) return;
        Tweens::KillTweensOf(*g);
        Tweens::To(
            *g, [g] { return g->Color(); }, [g](Color c) { g->SetColor(c); }, colour, 0.25f);
    };
    if (Label* label = ui.autobuyValueTxt) {
        tint(label);
        label->SetText(Localization::Shared().Translate(on ? "On" : "Off"));
    }
    tint(ui.autobuyBorder);
    if (Node* knob = ui.autobuyOnOffImageRT) {
        Tweens::KillTweensOf(*knob);
        Tweens::MoveAnchoredX(*knob, on ? 50.0f : -50.0f, 0.25f);
    }
    if (ui.autobuyOnImage) Tweens::FadeColor(*ui.autobuyOnImage, on ? 1.0f : 0.0f, 0.25f);
    if (ui.autobuyOffImage) Tweens::FadeColor(*ui.autobuyOffImage, on ? 0.0f : 1.0f, 0.25f);
}

// Colours the free buttons for autobuy and swaps their captions. The original face colour is
// stored on the first visit, before it is overwritten; taken later it could be cyan, and turning
// autobuy off would not bring the normal look back.
void TicketsMenu::ReloadFreeBtns() {
    const bool on = GameShell::AUTOBUY;
    for (size_t s = 0; s < ui.freeTicketsBtns.size(); ++s) {
        if (Button* b = ui.freeTicketsBtns[s])
            if (Graphic* face = b->TargetGraphic()) {
                // The normal face is the colour the button was built with.
                if (!freeFaceKept_[s]) {
                    freeFaceKept_[s] = true;
                    freeFaceColours_[s] = face->Color();
                }
                face->SetColor(on ? UiKit::Cyan : freeFaceColours_[s]);
            }
        // The caption lists and the stored colours are indexed by button slot with no size check,
        // so they need an entry for each free-ticket button, null where there is no caption.
        if (Node* n = ui.freeTicketsNormalCaptions[s]) n->SetActive(!on);
        if (Node* n = ui.freeTicketsAutobuyCaptions[s]) n->SetActive(on);
    }
}

}  // namespace quibb

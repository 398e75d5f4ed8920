/*
 * Runs the first-session tutorial as a chain of numbered stages. SetStage checks that a requested
 * stage may follow the current one and lets Entry run its method, which sets up the overlay
 * canvas, the dim, the assistant, the speech box and the arrow, and lifts the nodes the player
 * should notice. Control then returns through dialog buttons, tween completions, delays or the
 * next SetStage call. The stages share stageID, TUTORIAL_IN_PROGRESS and two input locks, and
 * several undo what an earlier one changed, so their order matters.
 */
#include "meta/Tutorial.h"

#include <cmath>
#include <memory>

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/InputManager.h"
#include "core/UiUtils.h"
#include "meta/VipCardsPopup.h"
#include "meta/VipController.h"
#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

constexpr float kDimAlpha = 0.75f;
// Distances from the screen edge the avatar is anchored to, out of view and in view. They are used
// as positive on the right side and negated on the left.
constexpr float kAvatarOut = 843, kAvatarIn = 216;
// The view's zoom from a ticket out to the list.
constexpr float kListZoomOut = 0.6f;

std::string Term(std::string_view term) {
    return Localization::Shared().Translate(term);
}

GameShell* Shell() {
    return GameShell::current;
}

// Goes through a canvas group, so one call covers the node and everything below it.
void SetInteractable(Node* node, bool on) {
    if (node) node->AddCanvasGroup().SetInteractable(on);
}

// Switches both layout variants of the buy button, so the hold works whichever one is in use.
void SetButtons(bool interactable) {
    if (GameShell* s = Shell()) {
        for (Button* b : {s->ui.buyTicketBtn, s->ui.buyTicketBtn_Narrow})
            if (b) b->SetInteractable(interactable);
    }
}

}  // namespace

// ---- Speech box ----

void GenericTutorialDialog::Show(const Node& positionSize, std::string message, std::function<void()> onShowCompleted) {
    Show(positionSize, std::move(message), false, "", nullptr, std::move(onShowCompleted));
}

void GenericTutorialDialog::Show(const Node& positionSize, std::string message, bool button, std::string label,
                                 std::function<void()> buttonAction, std::function<void()> onShowCompleted) {
    // Without a box the completion still runs. Stages release the UI lock in it, so dropping it
    // would leave the player stuck.
    if (!rt) {
        if (onShowCompleted) onShowCompleted();
        return;
    }
    // The given node serves only as a layout marker. Its anchors and pivot are copied first,
    // because the position and size that follow are measured against them.
    const RectTransform& r = positionSize.Rect();
    rt->SetAnchors(r.anchorMin, r.anchorMax);
    rt->SetPivot(r.pivot);
    rt->SetAnchoredPosition(r.anchoredPosition);
    rt->SetSizeDelta(r.sizeDelta);
    // Stage11 calls Hide and then Show at once on the same box. Without this kill the shrinking
    // and the growing tween would both drive its scale.
    Tweens::KillTweensOf(*rt);
    rt->SetLocalScale({0, 0, 0});
    if (text) text->SetText(std::move(message));
    // An empty label keeps the text already on the button, which is what the stages rely on when
    // they pass "".
    if (btnText && !label.empty()) btnText->SetText(std::move(label));
    if (btn) {
        btn->SetActive(button);
        // The listener is replaced, not added, so a press doesn't also run the action of an
        // earlier message. Without a button the old listener stays, but the button is inactive.
        if (button)
            btn->OnClick().ReplaceListeners([action = std::move(buttonAction)] {
                if (action) action();
            });
    }
    if (text) {
        // The message keeps clear of the button (or of the box's lower edge).
        const float bottom = button ? kTextBottomWithButton : kTextBottom;
        const Vec2 box = rt->SizeDelta();
        // The text is 100 narrower than the box, so a 600 wide box leaves 500. The height never
        // drops below 60, even when the margins use up a low box.
        text->SetSizeDelta({box.x - 100, std::max(60.0f, box.y - bottom - kTextTop)});
        text->SetAnchoredPosition({0, -kTextTop});
    }
    Tweens::Scale(*rt, 1, 0.35f).SetEase(Ease::OutBack).OnComplete(std::move(onShowCompleted));
}

void GenericTutorialDialog::Hide(std::function<void()> onComplete) {
    if (!rt) {
        if (onComplete) onComplete();
        return;
    }
    Tweens::KillTweensOf(*rt);
    Tweens::Scale(*rt, 0, 0.35f).SetEase(Ease::InBack).OnComplete([this, onComplete = std::move(onComplete)] {
        // Once shrunk, the box is also moved far to the left. The shift is relative, but repeated
        // hides do no harm because Show sets the position anew from its marker.
        rt->SetAnchoredPosition(rt->AnchoredPosition() - Vec2{5000, 0});
        if (onComplete) onComplete();
    });
}

void GenericTutorialDialog::SetButtonState(bool isActive) {
    // Leaving early when nothing changes keeps the height right: each real switch adds or removes
    // one kButtonHeight, so on and then off returns to the starting size.
    if (!btn || btn->ActiveSelf() == isActive) return;
    btn->SetActive(isActive);
    if (rt) rt->SetSizeDelta(rt->SizeDelta() + Vec2{0, isActive ? kButtonHeight : -kButtonHeight});
}

// ---- Overlay helpers ----

void Tutorial::Start() {
    _i = this;
}

Tutorial::~Tutorial() {
    // The shared pointer is cleared only by the instance it points to, so an old tutorial
    // destroyed late can't wipe out a newer one's registration.
    if (_i == this) _i = nullptr;
}

void Tutorial::OverlayOn(const char* layer, int order) {
    if (!canvas) return;
    Canvas& c = canvas->AddCanvas();
    c.SetEnabled(true);
    // A null layer just enables the canvas and keeps whatever sorting the last call gave it.
    if (layer) {
        c.SetOverrideSorting(true);
        c.SetSortingLayer(layer);
        c.SetSortingOrder(order);
    }
}

void Tutorial::OverlayOff() {
    // Disables the canvas component and leaves its node active; TutorialCanvasEnabled reports this
    // same flag.
    if (canvas) canvas->AddCanvas().SetEnabled(false);
}

void Tutorial::Dim(float alpha, float time, std::function<void()> onComplete) {
    // With no dim image the completion runs at once, since callers use it to release locks or
    // switch the overlay off.
    if (!fade) {
        if (onComplete) onComplete();
        return;
    }
    Tweens::KillTweensOf(*fade);
    Tweens::FadeColor(*fade, alpha, time).OnComplete(std::move(onComplete));
}

// Sets the UI lock and the game input lock together. Stages often release just the UI lock when a
// message appears, so its button works while the game below still ignores input.
void Tutorial::Block(bool on) {
    GameShell::SetBlockUI(on);
    InputManager::BLOCK_INPUT = on;
}

// Gives the node a canvas of its own with overriding sorting, which lifts it out of its parent's
// drawing order. The rays flag decides whether it can also be tapped there. A null node is
// ignored, so lookups can be passed in directly.
void Tutorial::Raise(Node* node, const char* layer, int order, bool rays) {
    if (!node) return;
    Canvas& c = node->AddCanvas();
    c.SetEnabled(true);
    c.SetOverrideSorting(true);
    c.SetSortingLayer(layer);
    c.SetSortingOrder(order);
    c.SetReceivesRays(rays);
}

void Tutorial::Lower(Node* node) {
    // Removes the canvas entirely, so this suits nodes that got theirs from Raise. The bottom
    // panel has its own canvas and is re-sorted by BottomPanelTo instead.
    if (node) node->RemoveCanvas();
}

void Tutorial::BottomPanelTo(const char* layer, int order) {
    GameShell* s = Shell();
    if (!s || !s->ui.bottomBtnPanelCanvas) return;
    Canvas& c = s->ui.bottomBtnPanelCanvas->AddCanvas();
    c.SetSortingLayer(layer);
    c.SetSortingOrder(order);
}

Node* Tutorial::AutobuyToggle() const {
    return Shell() ? Shell()->ui.ticketListAutobuy_Bottom : nullptr;
}

Node* Tutorial::PriceLabel(size_t index) const {
    // Returns null for a missing menu or an index past the list; Raise and Lower accept that.
    if (!ticketsMenu || index >= ticketsMenu->ui.menuTicketPrices.size()) return nullptr;
    return ticketsMenu->ui.menuTicketPrices[index];
}

Node* Tutorial::UnlockButton(size_t index) const {
    if (!ticketsMenu || index >= ticketsMenu->ui.menuTicketTapUnlockBtns.size()) return nullptr;
    return ticketsMenu->ui.menuTicketTapUnlockBtns[index];
}

Node* Tutorial::PieceButton() const {
    if (!vipCards || !vipCards->cards[0]) return nullptr;
    return vipCards->cards[0]->piecesBuy_Btn[1];
}

bool Tutorial::VipFree() {
    // True while the tutorial runs before stage 13: stage 12 gives true, stage 13 false. With no
    // instance registered, the running flag alone decides.
    return TUTORIAL_IN_PROGRESS && (!_i || _i->stageID < 13);
}

bool Tutorial::TutorialCanvasEnabled() {
    const Tutorial* t = _i;
    return t && t->canvas && t->canvas->GetCanvas() && t->canvas->GetCanvas()->Enabled();
}

void Tutorial::ShowDialog(Node* target, std::string_view term, std::function<void()> onShown) {
    // A missing box or marker skips the message but not its callback, so the chain of steps goes
    // on.
    if (!dialog || !target) {
        if (onShown) onShown();
        return;
    }
    dialog->Show(*target, Term(term), std::move(onShown));
}

void Tutorial::HideDialog(std::function<void()> onHidden) {
    if (!dialog) {
        if (onHidden) onHidden();
        return;
    }
    dialog->Hide(std::move(onHidden));
}

void Tutorial::BackgroundPointerClick() {
    // The action is taken out and cleared before it runs, so it fires once, may install a
    // successor, and stays alive even if it resets the member, as Stage2's does.
    std::function<void()> action = std::move(BackgroundPointerClickAction);
    BackgroundPointerClickAction = nullptr;
    if (action) action();
}

// ---- Assistant and arrow ----

void Tutorial::ShowAvatar(bool reverse) {
    if (!avatarRt) return;
    // Assistant 1 shows the female figure; any other value, or no player data, shows the male one.
    const bool female = PlayerManager::playerData() && PlayerManager::Data().selectedAssistant == 1;
    if (maleAvatar) maleAvatar->SetActive(!female);
    if (femaleAvatar) femaleAvatar->SetActive(female);
    // Reversed means anchored to the left edge and mirrored by a negative x scale, so one set of
    // art serves both sides.
    const float anchor = reverse ? 0.0f : 1.0f;
    avatarRt->SetAnchors({anchor, 0.5f}, {anchor, 0.5f});
    avatarRt->SetLocalScale({reverse ? -1.0f : 1.0f, 1, 1});
    Tweens::KillTweensOf(*avatarRt);
    // Starts outside its own edge before sliding in. A run from the right goes from x 843 to 216,
    // a reversed one from -843 to -216, with y kept.
    avatarRt->SetAnchoredPosition({reverse ? -kAvatarOut : kAvatarOut, avatarRt->AnchoredPosition().y});
    Tweens::MoveAnchoredX(*avatarRt, reverse ? -kAvatarIn : kAvatarIn, 0.35f).SetEase(Ease::OutBack);
}

void Tutorial::HideAvatar() {
    if (!avatarRt) return;
    Tweens::KillTweensOf(*avatarRt);
    // The sign of the current x tells which side the avatar came in from, so it leaves on that
    // side without a stored flag.
    const float x = avatarRt->AnchoredPosition().x < 0 ? -kAvatarOut : kAvatarOut;
    Tweens::MoveAnchoredX(*avatarRt, x, 0.35f).SetEase(Ease::InBack);
}

Tutorial::ArrowPose Tutorial::ArrowPlacement(Vec2 p0, Vec2 halfSize, ArrowPos pos, Vec2 offset) {
    const Vec2 p = p0 + offset;
    // Keeps the arrow 40 units off the box's edge. For a box at the origin with half size 50 by
    // 30, TOP gives position (0, 70) with an upward bob of 35, and LEFT gives (-90, 0) turned by
    // 90 degrees.
    const float hw = halfSize.x + 40, hh = halfSize.y + 40;
    switch (pos) {
        case ArrowPos::TOP:
            return {{p.x, p.y + hh}, 0, {0, 35}, true};
        case ArrowPos::BOTTOM:
            return {{p.x, p.y - hh}, 180, {0, -35}, true};
        case ArrowPos::LEFT:
            return {{p.x - hw, p.y}, 90, {-35, 0}, true};
        case ArrowPos::RIGHT:
            return {{p.x + hw, p.y}, 270, {35, 0}, true};
        case ArrowPos::BOTTOM_LEFT:
            // Stands to the right of the box at its own height, like RIGHT, but is turned to 135
            // degrees and bobs diagonally. Stage10 fine-tunes the spot with its offset.
            return {{p.x + hw, p.y}, 135, {-35, -35}, true};
    }
    return {};
}

void Tutorial::PointArrowHere(const Node& target, ArrowPos pos, float offsetX, float offsetY) {
    if (!canvas) return;
    // The target's box on the screen, taken into the overlay's units (its origin at the centre).
    UISystem& ui = Engine::Get().UI();
    const Rect box = ui.ScreenRectOf(target);
    Vec2 centre{};
    // If the conversion fails, the arrow falls back to the overlay's centre; if only the corner
    // fails, the box counts as having no size.
    if (!ui.ScreenPointToLocalPoint(*canvas, box.Center(), centre)) centre = {};
    Vec2 corner{};
    if (!ui.ScreenPointToLocalPoint(*canvas, {box.x + box.w, box.y + box.h}, corner)) corner = centre;
    // The half size is the distance from centre to corner in overlay units: centre (100, 50) and
    // corner (160, 80) give 60 by 30.
    const Vec2 half{std::fabs(corner.x - centre.x), std::fabs(corner.y - centre.y)};
    PointArrowAt(centre, half, pos, offsetX, offsetY);
}

void Tutorial::PointArrowAt(Vec2 overlayPoint, Vec2 halfSize, ArrowPos pos, float offsetX, float offsetY) {
    if (!arrow) return;
    // The bob loops forever, so the old one must be stopped before a new target is set, or both
    // would move the arrow.
    Tweens::KillTweensOf(*arrow);
    arrow->SetLocalScale({0, 0, 0});
    arrow->SetActive(true);
    const ArrowPose pose = ArrowPlacement(overlayPoint, halfSize, pos, {offsetX, offsetY});
    if (pose.placed) {
        arrow->SetAnchoredPosition(pose.anchored);
        arrow->SetLocalEulerAngles({0, 0, pose.rotationZ});
        // The move is relative, so the position has to be set first. The arrow then swings between
        // that point and the point plus the bob.
        Tweens::MoveAnchored(*arrow, pose.bob, 0.35f)
            .SetRelative()
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    Tweens::Scale(*arrow, 1, 0.25f).SetEase(Ease::OutBack);
}

void Tutorial::HideArrow() {
    if (!arrow) return;
    Tweens::KillTweensOf(*arrow);
    // The node is switched off only after the shrink has finished, so the arrow is seen closing.
    Tweens::Scale(*arrow, 0, 0.15f).OnComplete([this] {
        Tweens::KillTweensOf(*arrow);
        arrow->SetActive(false);
    });
}

// ---- Assistant pick ----

void Tutorial::PickAssistant(int assistant) {
    // Accepts one pick, and only in stage 1. picked_ blocks a second tap during the 0.6 second
    // delay, and Stage1 clears it.
    if (!TUTORIAL_IN_PROGRESS || stageID != 1 || picked_) return;
    picked_ = true;
    if (PlayerManager::playerData()) PlayerManager::Data().selectedAssistant = assistant;
    // Assistant 0 belongs to the left selector, so picking it shrinks the right one, and the other
    // way round.
    Node* other = assistant == 0 ? rightSelector : leftSelector;
    if (other) Tweens::Scale(*other, 0.8f, 0.2f);
    Block(true);
    AnalyticsEvents::SelectedAssistant(assistant);
    Delay::Execute(
        *this,
        [this] {
            HideDialog();
            HideSelectAssistant([this] {
                if (onFirstStep) onFirstStep();
            });
        },
        0.6f);
}

void Tutorial::HideSelectAssistant(std::function<void()> onComplete) {
    Dim(0, 0.25f);
    // With either selector missing there is no slide to wait for, so the pick screen closes and
    // the callback runs at once.
    if (!leftSelector || !rightSelector) {
        if (pickYourTutorialGO) pickYourTutorialGO->SetActive(false);
        if (onComplete) onComplete();
        return;
    }
    Tweens::MoveAnchoredX(*leftSelector, leftSelector->AnchoredPosition().x - 1000, 0.5f);
    // Both slides last 0.5 seconds, so the completion of this one stands for both. From their
    // places in Stage1 the selectors go from -382 to -1382 and from 330 to 1330.
    Tweens::MoveAnchoredX(*rightSelector, rightSelector->AnchoredPosition().x + 1000, 0.5f)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            if (pickYourTutorialGO) pickYourTutorialGO->SetActive(false);
            if (onComplete) onComplete();
        });
}

// ---- Stage machine ----

bool Tutorial::IsSuccessor(int32_t from, int32_t to) {
    if (from < 1 || from > 13) return false;
    // Besides the next number, 7 may jump to 9, for a ticket bought without passing through stage
    // 8. So 7 to 8 and 7 to 9 pass, while 3 to 5 and 14 to 15 don't.
    return to == from + 1 || (from == 7 && to == 9);
}

void Tutorial::SetStage(TutorialStage stage) {
    const int32_t n = static_cast<int32_t>(stage);
    Log::Info("SET STAGE | New: " + std::to_string(n) + " Old: " + std::to_string(stageID) +
              " | Tutorial ON: " + (TUTORIAL_IN_PROGRESS ? "True" : "False"));
    if (!TUTORIAL_IN_PROGRESS) return;
    // Stage 1 may be entered from any stage and starts the chain over.
    if (n == 1) {
        Stage1();
        stageID = 1;
        return;
    }
    // Hides the visuals but leaves stageID alone, so the chain can go on from the same stage
    // afterwards.
    if (n == -1) {
        HideAll();
        return;
    }
    // A stage out of turn is recorded without its entry: 3 to 5 skips Stage5, yet a later 6 runs
    // Stage6. Entry runs before stageID changes, so code called directly from a stage method still
    // sees the previous number.
    if (IsSuccessor(stageID, n)) Entry(n);
    stageID = n;
}

void Tutorial::Entry(int32_t n) {
    switch (n) {
        case 2:
            return Stage2();
        case 3:
            return Stage3();
        case 4:
            return Stage4();
        case 5:
            return Stage5();
        case 6:
            return Stage6();
        case 7:
            return Stage7();
        case 8:
            return Stage8();
        case 9:
            return Stage9();
        case 10:
            return Stage10();
        case 11:
            return Stage11();
        case 12:
            return Stage12();
        case 13:
            return Stage13();
        case 14:
            return Stage14();
        default:
            return;
    }
}

void Tutorial::HideAll() {
    if (handRT) {
        Tweens::KillTweensOf(*handRT);
        Tweens::Scale(*handRT, 0, 0.2f).SetEase(Ease::InBack);
    }
    HideAvatar();
    HideDialog();
    HideArrow();
    // The canvas goes off only when the fade has ended; disabling it at once would cut the dim off
    // abruptly.
    Dim(0, 0.15f, [this] { OverlayOff(); });
}

void Tutorial::Stage1() {
    picked_ = false;
    OverlayOn();
    if (pickYourTutorialGO) pickYourTutorialGO->SetActive(true);
    Dim(kDimAlpha, 0.25f);
    if (leftSelector) {
        Tweens::KillTweensOf(*leftSelector);
        // PickAssistant may have shrunk a selector to 0.8, so a restart has to restore the full
        // scale.
        leftSelector->SetLocalScale({1, 1, 1});
        Tweens::MoveAnchoredX(*leftSelector, -382, 0.5f).SetEase(Ease::OutBack);
    }
    if (rightSelector) {
        Tweens::KillTweensOf(*rightSelector);
        rightSelector->SetLocalScale({1, 1, 1});
        // The UI opens when the right selector has arrived, about 1.05 seconds in with its delay,
        // so neither can be picked while sliding. Without that selector it opens at once.
        Tweens::MoveAnchoredX(*rightSelector, 330, 0.5f).SetEase(Ease::OutBack).SetDelay(0.55f).OnComplete([] {
            GameShell::SetBlockUI(false);
        });
    } else {
        GameShell::SetBlockUI(false);
    }
    if (step_1) ShowDialog(step_1, "Tutorial/PickYourAssistent");
    AnalyticsEvents::Tutorial(-1);
}

void Tutorial::Stage2() {
    // The autobuy switch stays disabled from here until Stage14 gives it back.
    SetInteractable(AutobuyToggle(), false);
    OverlayOn("AdLoader", 15);
    Dim(kDimAlpha, 0.35f);
    Block(true);
    ShowAvatar(false);
    // The button and a tap on the dim both dismiss, once.
    auto dismissed = std::make_shared<bool>(false);
    // The button and the background tap hold separate copies of this function. The flag is shared
    // between them, so whichever comes first dismisses the message and the analytics event is sent
    // once.
    auto dismiss = [this, dismissed] {
        if (*dismissed) return;
        *dismissed = true;
        BackgroundPointerClickAction = nullptr;
        // Both locks are lifted only after the dim has faded, so the tap that dismisses can't also
        // reach the game behind.
        Dim(0, 0.45f, [this] {
            Block(false);
            OverlayOff();
        });
        HideAvatar();
        HideDialog();
        AnalyticsEvents::Tutorial(1);
    };
    BackgroundPointerClickAction = dismiss;
    if (dialog && step_2)
        dialog->Show(*step_2, Term("Tutorial/Tutorial_0"), true, "", dismiss, [] { GameShell::SetBlockUI(false); });
}

void Tutorial::Stage3() {
    Block(true);
    ShowAvatar(false);
    ShowDialog(step_2, "Tutorial/Tutorial_1", [] { GameShell::SetBlockUI(false); });
    tempC.Cancel();
    // The arrow is a late hint for a player who hasn't moved on within 10 seconds. The handle is
    // kept so that Stage4 can cancel it.
    tempC = Delay::Execute(
        *this,
        [this] {
            if (GameShell* s = Shell(); s && s->ui.bottomBtnPanel)
                PointArrowHere(*s->ui.bottomBtnPanel, ArrowPos::TOP, 0, 200);
        },
        10.0f);
    OverlayOn("MainMenu", 4);
    Dim(kDimAlpha, 0.35f);
}

void Tutorial::Stage4() {
    // Must come before the hiding, or the delayed hint from Stage3 could bring the arrow up after
    // this stage has cleared the screen.
    tempC.Cancel();
    HideAvatar();
    HideDialog();
    HideArrow();
    Dim(0, 0.35f, [this] { OverlayOff(); });
}

void Tutorial::Stage5() {
    ShowAvatar(false);
    ShowDialog(step_2, "Tutorial/Tutorial_2", [] { GameShell::SetBlockUI(false); });
    OverlayOn("MainMenu", 4);
    Dim(kDimAlpha, 0.35f);
    if (GameShell* s = Shell(); s && s->ui.bottomBtnPanel) PointArrowHere(*s->ui.bottomBtnPanel, ArrowPos::TOP, 0, 300);
}

void Tutorial::Stage6() {
    AnalyticsEvents::Tutorial(5);
    HideAvatar();
    ShowDialog(step_3, "Tutorial/Tutorial_3");
    if (ticketsMenu && ticketsMenu->ui.scrollRect) ticketsMenu->ui.scrollRect->SetVerticalNormalizedPosition(0.93f);
    Block(true);
    OverlayOn("MainMenu", 6);
    Dim(kDimAlpha, 0.35f, [] { Block(false); });
    // Only the second ticket's entry, index 1, is lifted. Its price is there to be seen and gets
    // no rays, while the unlock button raised shortly after does receive taps.
    Raise(PriceLabel(1), "AdLoader", 0, false);
    Delay::Execute(
        *this, [this] { Raise(UnlockButton(1), "AdLoader", 0, true); }, 0.22f);
    if (Ticket* second = ticketsMenu ? ticketsMenu->secondTicket : nullptr) {
        second->SetLayerTutorial();
        // A card lives in the world: its position through the camera, with no size, once the view has zoomed
        // out to the list.
        Delay::Execute(
            *this,
            [this, second] {
                // The player may have opened the ticket during the 0.6 second wait. Without this
                // check the arrow would return after Stage7 had hidden it.
                if (TUTORIAL_IN_PROGRESS && stageID == 6)
                    PointArrowAt(CanvasUtils::WorldToCanvas(second->WorldPosition()), {}, ArrowPos::TOP, 0, 200);
            },
            kListZoomOut);
    }
}

void Tutorial::Stage7() {
    Block(true);
    HideArrow();
    AnalyticsEvents::Tutorial(7);
    OverlayOn("MainMenu", 6);
    Dim(kDimAlpha, 0.35f);
    // Undoes the two raises from Stage6, so the price and the unlock button sort with their menu
    // again.
    Lower(PriceLabel(1));
    Lower(UnlockButton(1));
    // Buying is held back until Stage8 or Stage9 enables the buttons again.
    SetButtons(false);
    ShowAvatar(false);
    // The next message waits for the old one to shrink, because both use the same box.
    HideDialog([this] {
        if (!dialog || !step_4) return;
        dialog->Show(
            *step_4, Term("Tutorial/Tutorial_5"), true, "",
            [this] {
                HideDialog();
                HideAvatar();
                if (handRT) {
                    Tweens::KillTweensOf(*handRT);
                    handRT->SetActive(true);
                    Tweens::Scale(*handRT, 1, 0.3f).SetEase(Ease::OutBack);
                    Tweens::MoveAnchoredX(*handRT, 173, 0.75f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
                }
                // Game input is released only after the message is dismissed and the dim has gone;
                // the UI lock was already lifted when the message appeared.
                Dim(0, 0.35f, [] { InputManager::BLOCK_INPUT = false; });
            },
            [] { GameShell::SetBlockUI(false); });
    });
}

void Tutorial::Stage8() {
    AnalyticsEvents::Tutorial(8);
    if (handRT) {
        Tweens::KillTweensOf(*handRT);
        Tweens::Scale(*handRT, 0, 0.3f).SetEase(Ease::OutBack);
    }
    if (GameShell* s = Shell(); s && s->ui.buyTicketBtn) PointArrowHere(*s->ui.buyTicketBtn, ArrowPos::TOP, 0, 100);
    GameShell::SetBlockUI(false);
    SetButtons(true);
    BottomPanelTo("AdLoader", 6);
}

void Tutorial::Stage9() {
    AnalyticsEvents::Tutorial(9);
    OverlayOff();
    HideArrow();
    // Bought straight from stage 7: the hand's hint and the buy buttons' hold end here too.
    if (handRT) {
        Tweens::KillTweensOf(*handRT);
        handRT->SetLocalScale({0, 0, 0});
    }
    SetButtons(true);
    // Puts the panel back to its remembered layer and order after Stage8 lifted it. Needed on the
    // direct way from stage 7 too, where it changes nothing.
    BottomPanelTo(bottomPanelLayer.c_str(), bottomPanelOrder);
}

void Tutorial::Stage10() {
    // Enlarges the card's bar while it is being explained; Stage11 sets it to 1.15.
    if (vip && vip->loadingBar_SmallCard_Img) vip->loadingBar_SmallCard_Img->SetLocalScale({1.45f, 1.45f, 1});
    AnalyticsEvents::Tutorial(10);
    OverlayOn();
    Block(true);
    ShowAvatar(false);
    Node* topBar = vip ? vip->topBar_RT : nullptr;
    if (dialog && step_4)
        dialog->Show(
            *step_4, Term("Tutorial/Tutorial_6"), true, "",
            [this, topBar] {
                // The UI is locked again while the messages change, and opens when the second one
                // is up. That message has no button, so from then on the raised top bar takes the
                // taps.
                GameShell::SetBlockUI(true);
                HideDialog();
                if (topBar) topBar->AddCanvas().SetReceivesRays(true);
                if (vip && vip->loadingBar_SmallCard_Img)
                    PointArrowHere(*vip->loadingBar_SmallCard_Img, ArrowPos::BOTTOM_LEFT, -125, -60);
                ShowDialog(step_4, "Tutorial/Tutorial_7", [] { GameShell::SetBlockUI(false); });
            },
            [] { GameShell::SetBlockUI(false); });
    Dim(kDimAlpha, 0.35f);
    Raise(topBar, "AdLoader", 6, false);
}

void Tutorial::Stage11() {
    if (vip && vip->loadingBar_SmallCard_Img) vip->loadingBar_SmallCard_Img->SetLocalScale({1.15f, 1.15f, 1});
    AnalyticsEvents::Tutorial(11);
    OverlayOn();
    Block(true);
    HideArrow();
    HideDialog([this] {
        if (!dialog || !step_5) return;
        dialog->Show(
            *step_5, Term("Tutorial/Tutorial_8"), true, "",
            [this] {
                Block(true);
                HideDialog();
                // The second message needs no tap: as soon as it has grown in, its completion
                // moves the tutorial to the next stage.
                ShowDialog(step_5, "Tutorial/Tutorial_9", [this] { SetStage(TutorialStage::VipPieceOffered); });
            },
            [] { GameShell::SetBlockUI(false); });
    });
    // The bar is lowered after the dim has faded, so it doesn't sink behind a visible dim.
    Dim(0, 0.15f, [this] { Lower(vip ? vip->topBar_RT : nullptr); });
}

void Tutorial::Stage12() {
    Block(true);
    Node* piece = PieceButton();
    Raise(piece, "AdLoader", 20, true);
    if (vipCards && vipCards->c) {
        Canvas& c = vipCards->c->AddCanvas();
        // The order is saved before it is overwritten, so Stage14 can restore it.
        vipCardsOrder_ = c.SortingOrder();
        c.SetSortingLayer("MainMenu");
        c.SetSortingOrder(4);
    }
    // Only the UI lock is lifted, since the piece button is all the player needs; game input stays
    // blocked.
    Dim(kDimAlpha, 0.35f, [] { GameShell::SetBlockUI(false); });
    if (piece) PointArrowHere(*piece, ArrowPos::TOP, 0, 10);
}

void Tutorial::Stage13() {
    AnalyticsEvents::Tutorial(12);
    HideArrow();
    GameShell::SetBlockUI(true);
    HideDialog();
    HideAvatar();
    Dim(0, 0.15f, [this] {
        Lower(PieceButton());
        Delay::Execute(
            *this,
            [this] {
                // The stage may have changed during the one second wait. Without this check the
                // bottom panel would be lifted again after Stage14 had put it back.
                if (!TUTORIAL_IN_PROGRESS || stageID != 13) return;
                GameShell* s = Shell();
                if (s && s->ui.bottomBtnPanelCanvas) {
                    Canvas& c = s->ui.bottomBtnPanelCanvas->AddCanvas();
                    c.SetOverrideSorting(true);
                    c.SetSortingLayer("AdLoader");
                }
                if (s && s->ui.backBtn) PointArrowHere(*s->ui.backBtn, ArrowPos::TOP, 50, 60);
                Dim(kDimAlpha, 0.35f, [] { GameShell::SetBlockUI(false); });
            },
            1.0f);
    });
}

void Tutorial::Stage14() {
    AnalyticsEvents::Tutorial(13);
    Block(true);
    HideArrow();
    // The bottom panel goes back to its own layer, or it would draw above every later dim.
    BottomPanelTo(bottomPanelLayer.c_str(), bottomPanelOrder);
    if (GameShell* s = Shell(); s && s->ui.bottomBtnPanelCanvas)
        s->ui.bottomBtnPanelCanvas->AddCanvas().SetOverrideSorting(bottomPanelOverride);
    // A negative saved order means Stage12 stored none, and the cards' sorting is then left as it
    // is.
    if (vipCards && vipCards->c && vipCardsOrder_ >= 0) vipCards->c->AddCanvas().SetSortingOrder(vipCardsOrder_);
    ShowAvatar(false);
    SetInteractable(AutobuyToggle(), true);
    if (dialog && step_6)
        dialog->Show(
            *step_6, Term("Tutorial/Tutorial_10"), true, "",
            [this] {
                HideAvatar();
                HideDialog();
                Dim(0, 0.35f, [] {
                    // Ends the tutorial once the dim has gone: the locks open, and with the flag
                    // cleared SetStage ignores further calls and VipFree turns false.
                    Block(false);
                    TUTORIAL_IN_PROGRESS = false;
                    if (Tutorial* t = _i) t->OverlayOff();
                    AnalyticsEvents::Tutorial(-2);
                });
            },
            [] { GameShell::SetBlockUI(false); });
}

void Tutorial::SetStage_DailyTask(int stage) {
    // The floating mission button hands its first spin over with the UI and input locked; with no stages to show,
    // the tutorial gives them back at once.
    if (stage != 0) return;
    // Releases the same two locks that Block sets, without touching stageID or the overlay.
    GameShell::SetBlockUI(false);
    InputManager::BLOCK_INPUT = false;
}

}  // namespace quibb

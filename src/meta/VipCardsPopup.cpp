/*
 * Runs the VIP card carousel, from buying a card's pieces to scratching its cover off and paying
 * the reward. Progress lives in PlayerManager's caches, and Rescan is the one place that turns
 * them into covers, prices, buttons, masks and the carousel lock. A purchase or a finished scratch
 * therefore writes the cache first and then calls Rescan. Update feeds the pointer to the press,
 * hold and release handlers, which act while visible_ is set, that is, from the end of Show's
 * slide until Hide begins. selectedID ties the parts together: it names the card that can be
 * scratched, that the content moves to and that the hit plane covers.
 */
#include "meta/VipCardsPopup.h"

#include <algorithm>

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/InputManager.h"
#include "core/TextUtils.h"
#include "core/UiUtils.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/Panel.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"
#include "platform/text/Localization.h"
#include "platform/text/TextFormat.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "tickets/ScratchTextureMask.h"

namespace quibb {

namespace {

// Null while there is no game shell, so callers test the result before playing anything.
GameSounds* Sounds() {
    return GameShell::current ? &GameShell::current->Sounds() : nullptr;
}

void RefreshCounters() {
    if (GameShell::current) GameShell::current->RefreshCoinsDiamondsValueUI();
}

// A null node or a node without a canvas counts as off, so callers need no checks of their own.
bool CanvasOn(const Node* n) {
    return n && n->GetCanvas() && n->GetCanvas()->Enabled();
}

void SetCanvasOn(Node* n, bool on) {
    if (n) n->AddCanvas().SetEnabled(on);
}

std::string Upper(std::string_view s) {
    return Localization::Shared().ToUpper(s);
}

// The world rectangle a UI node covers as the main camera sees it: its centre and its size.
bool WorldBoxOf(const Node& node, Vec3& centre, Vec3& size) {
    // Fails without a main camera and for a box with no width or height; in the second case centre
    // and size have already been written, so callers must go by the return value. The box comes
    // from two opposite screen corners, and the absolute values keep the size positive whichever
    // way the axes run.
    Camera* cam = GameShell::cam;
    if (!cam) return false;
    const Rect r = Engine::Get().UI().ScreenRectOf(node);
    const Vec3 a = cam->ScreenToWorldPoint({r.x, r.y, 0});
    const Vec3 b = cam->ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
    centre = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
    size = {std::abs(b.x - a.x), std::abs(b.y - a.y), 0};
    return size.x > 0 && size.y > 0;
}

}  // namespace

// ---- One card ----

void VipCardBig::SetBuyClick(int piece, int price, std::function<void()> onPurchaseOK) {
    // Wires one piece's price label and buy button. The label is set now, while the tap asks again
    // whether the piece is free, so the first run may move on between the two.
    if (piece < 0 || piece >= kPieces) return;
    const size_t p = static_cast<size_t>(piece);
    if (piecesBuy_Price[p])
        piecesBuy_Price[p]->SetText(Tutorial::VipFree() ? Upper(Localization::Shared().Translate("Free"))
                                                        : std::to_string(price) + " <sprite=1>");
    Button* btn = piecesBuy_Btn[p];
    if (!btn) return;
    UiUtils::OnClick(*btn, [this, price, onPurchaseOK = std::move(onPurchaseOK)] {
        // One predicate for the label, the tap and the payment: a free piece costs nothing.
        const bool free = Tutorial::VipFree();
        PlayerData& d = PlayerManager::Data();
        if (!free && d.currentDiamonds.Get() < static_cast<uint64_t>(price)) return;
        // The free flag is read before this call because reaching the bought stage is what ends
        // the free piece; read afterwards, the guided purchase would be charged.
        if (GameShell::current && Tutorial::TUTORIAL_IN_PROGRESS)
            GameShell::current->Guide().SetStage(TutorialStage::VipPieceBought);
        // The balance check above keeps this unsigned subtraction from wrapping: with 30 diamonds
        // and a price of 50 the tap has already returned.
        if (!free) d.currentDiamonds = d.currentDiamonds.Get() - static_cast<uint64_t>(price);
        AnalyticsEvents::TrackCurrencySpent(cardName, "VipCard", 1, free ? 0 : static_cast<uint64_t>(price), true);
        // The callback stores the piece's new progress, so it runs before the save, which then
        // holds both the payment and the piece.
        if (onPurchaseOK) onPurchaseOK();
        PlayerManager::Save();
        RefreshCounters();
    });
}

// Shows one piece as locked or open and returns true just when a cover that was still active
// belongs to a piece that is now open. Rescan uses that result to sound and report an unlock. A
// piece without a cover image returns false.
bool VipCardBig::SetPieceState(int piece, bool locked, bool wasLockedBeforeThis, float time) {
    if (piece < 0 || piece >= kPieces) return false;
    const size_t p = static_cast<size_t>(piece);
    Image* cover = piecesBuy_BG[p];
    const bool uncovered = cover && cover->ActiveSelf() && !locked;
    pieceFades_[p].Kill();
    if (cover) {
        // The UI stays blocked from here until settle runs: at once for a zero time, otherwise
        // when the fade completes.
        GameShell::SetBlockUI(true);
        auto settle = [cover, locked] {
            cover->SetActive(locked);
            // Clears the block whoever set it, as the fade has always done.
            GameShell::SetBlockUI(false);
        };
        if (time <= 0) {
            UiUtils::SetAlpha(*cover, locked ? 1.0f : 0.0f);
            settle();
        } else {
            // The cover must be active for its fade to be seen, also when it fades in from hidden;
            // settle then gives it its final state.
            cover->SetActive(true);
            pieceFades_[p] = Tweens::FadeColor(*cover, locked ? 1.0f : 0.0f, time).OnComplete(settle);
        }
    }
    if (Button* b = piecesBuy_Btn[p]) {
        Tweens::KillTweensOf(*b);
        const float s = locked ? 1.0f : 0.0f;
        if (time <= 0)
            b->SetLocalScale({s, s, 1});
        else
            Tweens::Scale(*b, Vec3{s, s, 1}, time);
    }
    // The price's holder is squeezed to zero width while an earlier piece is still locked, so a
    // price shows only where it is the piece's turn. With piece 0 complete and piece 1 locked,
    // piece 1 keeps its price and the pieces after it hide theirs.
    if (Label* price = piecesBuy_Price[p])
        if (Node* parent = price->Parent()) {
            const Vec3 s = parent->LocalScale();
            parent->SetLocalScale({wasLockedBeforeThis ? 0.0f : 1.0f, s.y, s.z});
        }
    return uncovered;
}

void VipCardBig::SetMaskTexture(std::shared_ptr<MaskTexture> texture) {
    if (cardImg_FG) cardImg_FG->GetMaterial().SetTexture("_MaskTex", std::move(texture));
}

// Sweeps the shine over the cover from 1 down to 0 once a second and starts again. The wrap adds 1
// instead of resetting, so the speed stays even: 0.01 less a 0.03 s frame gives -0.02, which
// becomes 0.98. The earlier task is cancelled first, or two would drive the same value at double
// speed.
void VipCardBig::AnimateScratchArea() {
    animateScratchArea_.Cancel();
    if (!cardImg_FG) return;
    Image* cover = cardImg_FG;
    cover->GetMaterial().SetFloat("_ShineLocation", 1);
    animateScratchArea_ = Engine::Get().GetScheduler().EveryFrame(*this, [cover] {
        Material& m = cover->GetMaterial();
        float v = m.GetFloat("_ShineLocation", 1) - Engine::Get().GetTime().deltaTime;
        if (v < 0) v += 1;
        m.SetFloat("_ShineLocation", v);
        return true;
    });
}

// Parks the shine at 0. It may be called when no sweep is running, as Rescan does for each card
// that cannot be scratched.
void VipCardBig::StopScrachAnim() {
    animateScratchArea_.Cancel();
    if (cardImg_FG) cardImg_FG->GetMaterial().SetFloat("_ShineLocation", 0);
}

void VipCardBig::InitTexts() {
    if (!rewardText) return;
    Localization& l = Localization::Shared();
    switch (rewardType) {
        case CardRewardsType::COINS:
            rewardText->SetText(TextUtils::SeparateTousands(value) + " <sprite=\"IconyZreb\" index=1>");
            break;
        case CardRewardsType::GEMS:
            rewardText->SetText(TextUtils::SeparateTousands(value) + "  <sprite=\"IconyZreb\" index=0>");
            break;
        case CardRewardsType::FREE_PIGGY_BREAKS:
            rewardText->SetText(Upper(Format(l.Translate("FreePiggyBreaks"), value)));
            break;
        case CardRewardsType::REMOVE_ADS:
            rewardText->SetText(Upper(l.Translate("RemoveAdsTitle")));
            break;
        case CardRewardsType::SLOT_CAPACITY_100:
            rewardText->SetText(Format(Upper(l.Translate("SlotCapacityIncreasedTo_X")), 100));
            break;
    }
}

Vec3 VipCardBig::ForegroundBoundsSize() const {
    Vec3 centre, size;
    if (cardImg_FG && WorldBoxOf(*cardImg_FG, centre, size)) return size;
    // Off screen (no camera yet): the cover's own proportions serve the mask as well.
    const Vec2 s = cardImg_FG ? cardImg_FG->SizeDelta() : Vec2{1, 1};
    return {s.x / 100, s.y / 100, 0};
}

// ---- The screen ----

VipCardBig* VipCardsPopup::Selected() const {
    // Null for an index outside the carousel and for an empty card slot, so each caller has to
    // check it.
    return selectedID >= 0 && selectedID < kCards ? cards[static_cast<size_t>(selectedID)] : nullptr;
}

// Rescan sets scratchEnabled just for the selected card, once all its pieces are complete and its
// cover is not yet scratched. The pointer handlers rely on a true result here to use Selected()
// without a null check.
bool VipCardsPopup::SelectedScratchable() const {
    const VipCardBig* card = Selected();
    return card && card->scratchEnabled;
}

void VipCardsPopup::Start() {
    AnimateHand_Stop(true);
    // An instant hide puts the screen into its closed state: canvas off, panel one canvas height
    // up, cards scanned without animation.
    Hide(0);
    if (scroll) scroll->OnValueChanged().AddListener([this](Vec2 normalized) { OnScrollChanged(normalized); });
    if (leftBtn) UiUtils::OnClick(*leftBtn, [this] { ScrollToAnotherCard(-1); });
    if (rightBtn) UiUtils::OnClick(*rightBtn, [this] { ScrollToAnotherCard(1); });
    if (stm) stm->Init();
    // The scratch raycast tests this layer alone, so without it no stroke would reach the plane.
    if (hitPlane) hitPlane->SetLayer(kHitPlaneLayer);
}

// Slides the content so that the given card is centred: card 0 sits at x 0 and card 2 at minus two
// spacings. When the slide ends, drags count again and are measured from the new resting place.
void VipCardsPopup::MoveContentTo(int card, float time) {
    if (!scrollContent) return;
    content_.Kill();
    const float x = -kCardSpacing * static_cast<float>(card);
    content_ = Tweens::MoveAnchoredX(*scrollContent, x, time).OnComplete([this] {
        blockScrollMouseUpEvent = false;
        if (scrollContent) scrollStartX = scrollContent->AnchoredPosition().x;
    });
}

// Opens the screen; -1 keeps the current card and scroll position, and other values are clamped to
// the carousel, so -5 opens card 0.
void VipCardsPopup::Show(int showCard) {
    if (vip) vip->StopWaitToShow();
    if (showCard != -1) {
        if (scroll) scroll->StopMovement();
        selectedID = std::clamp(showCard, 0, kCards - 1);
        MoveContentTo(selectedID, 0.1f);
    }
    SetCanvasOn(c, true);
    if (fadeBg) {
        fadeBg->SetActive(true);
        Tweens::KillTweensOf(*fadeBg);
        Tweens::FadeColor(*fadeBg, 0.7f, 0.3f);
    }
    if (rt) {
        Tweens::KillTweensOf(*rt);
        Tweens::MoveAnchoredY(*rt, 0, 0.31f).OnComplete([this] {
            // Visible only once the panel has arrived. The rescan follows the flag because unlock
            // sounds and reports need it set; pieces completed while the screen was closed so open
            // in front of the player.
            visible_ = true;
            Rescan(0.25f);
        });
    } else {
        visible_ = true;
        Rescan(0.25f);
    }
    if (GameShell::current) GameShell::current->ShowBottomPanel(BottomButtonsState::VIP_POPUP, {}, 0.15f);
}

void VipCardsPopup::Show_ClickPanel() {
    if (tutorial && !tutorial->CanShowVip()) return;
    // A tap while the screen is already open stops here, before it can advance the tutorial stage
    // or restart the slide.
    if (CanvasOn(c)) return;
    if (tutorial && Tutorial::TUTORIAL_IN_PROGRESS) tutorial->SetStage(TutorialStage::VipCardsOpened);
    Show(vip ? static_cast<int>(vip->selectedForCollection) : -1);
}

// Closes the screen and then calls a. Input stops at once because visible_ falls first, while the
// canvas stays on until the panel has slid out; a zero time does it all within this call.
void VipCardsPopup::Hide(float time, std::function<void()> a) {
    AnimateHand_Stop(time <= 0);
    visible_ = false;
    pressDown = false;
    // The scratch loop of a centred complete card ends with the screen.
    StopScratchLoop();
    if (VipCardBig* card = Selected()) card->StopScrachAnim();
    const float height = GameShell::current ? GameShell::current->CanvasSize().y : 1920.0f;
    // The canvas goes off before the rescan, which would otherwise start the hand and the scratch
    // loop again for a complete card.
    auto done = [this, a = std::move(a)] {
        SetCanvasOn(c, false);
        if (fadeBg) fadeBg->SetActive(false);
        Rescan(0);
        if (a) a();
    };
    if (fadeBg) {
        Tweens::KillTweensOf(*fadeBg);
        if (time <= 0)
            UiUtils::SetAlpha(*fadeBg, 0);
        else
            Tweens::FadeColor(*fadeBg, 0, time);
    }
    if (!rt) {
        done();
        return;
    }
    Tweens::KillTweensOf(*rt);
    if (time <= 0) {
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, height});
        done();
        return;
    }
    Tweens::MoveAnchoredY(*rt, height, time).OnComplete(std::move(done));
}

// Brings the whole screen in line with the stored progress; a time of zero or less applies it
// without animation. It can run while the screen is closed: visible_ then mutes the piece unlocks,
// and the canvas state holds back the scratch prompts.
void VipCardsPopup::Rescan(float time) {
    bool lockCarousel = false;
    const bool open = visible_;
    const bool canvasOn = CanvasOn(c);
    auto scanCard = [&](int ci) {
        VipCardBig* card = cards[static_cast<size_t>(ci)];
        if (!card) return;
        const size_t cs = static_cast<size_t>(ci);
        bool earlierLocked = false;
        bool allComplete = true;
        for (int p = 0; p < VipCardBig::kPieces; ++p) {
            const bool locked = !VipController::PieceComplete(ci, p);
            allComplete = allComplete && !locked;
            if (card->SetPieceState(p, locked, earlierLocked, time) && open) {
                // The last piece skips this sound because it completes the card, which has a sound
                // of its own below.
                if (p != VipCardBig::kPieces - 1)
                    if (GameSounds* s = Sounds()) s->PlaySinglePieceVipUnlock();
                AnalyticsEvents::RewardCard(ci, p);
            }
            // Only complete pieces and the first locked one get here, so pieces are bought in
            // order. A purchase raises the piece's progress to its target and rescans, which opens
            // the piece and wires the next one.
            if (!earlierLocked) {
                const float target = PlayerManager::vipCardsTargetStatus[cs][static_cast<size_t>(p)];
                card->SetBuyClick(
                    p, PlayerManager::diamondBuyPrices[cs][static_cast<size_t>(p)], [this, ci, p, target] {
                        PlayerManager::vipCardsCurrentStatus_Cache[static_cast<size_t>(ci)][static_cast<size_t>(p)] =
                            target;
                        Rescan(0.25f);
                    });
            }
            // Updated after the piece has been handled, so a locked piece holds back those behind
            // it but not itself.
            earlierLocked = earlierLocked || locked;
        }
        const bool scratched = PlayerManager::vipCardsScratchStatus_Cache[cs] == 1;
        if (allComplete) {
            if (card->cardGrid) card->cardGrid->SetActive(false);
            if (scratched) {
                card->scratchEnabled = false;
                if (card->cardImg_FG) card->cardImg_FG->SetActive(false);
            } else if (ci == selectedID) {
                // The selected card is ready to scratch. The carousel is locked with it, since the
                // same drag would otherwise scroll the cards away under the finger.
                card->scratchEnabled = true;
                lockCarousel = true;
                if (canvasOn) {
                    card->AnimateScratchArea();
                    if (GameSounds* s = Sounds()) s->PlayAllPiecesVipUnlock();
                    AnimateHand_Start();
                    StartScratchLoop();
                }
            } else {
                card->scratchEnabled = false;
            }
        } else {
            if (card->cardGrid) card->cardGrid->SetActive(true);
            card->scratchEnabled = false;
        }
        if (!scratched && card->cardImg_FG) card->cardImg_FG->SetActive(true);
        if (!card->scratchEnabled) card->StopScrachAnim();
        if (Node* icon = smallCollectionCardsRT[cs]) {
            Tweens::KillTweensOf(*icon);
            const float s = scratched ? 1.0f : 0.0f;
            if (time <= 0)
                icon->SetLocalScale({s, s, 1});
            else
                Tweens::Scale(*icon, Vec3{s, s, 1}, time);
        }
        card->InitTexts();
        if (!scratched && stm) {
            // A fresh cover each rescan: scratch progress is not kept between rescans.
            stm->SetVipMaskTexture(maskTexturesPerCard[cs]);
            maskTexturesPerCard[cs] = stm->CreateMaskTexture(card->ForegroundBoundsSize());
            card->SetMaskTexture(maskTexturesPerCard[cs]);
        }
    };
    for (int ci = 0; ci < kCards; ++ci) scanCard(ci);
    if (scroll) scroll->SetEnabled(!lockCarousel);
    // The scan leaves the painter on the last mask it made, which may belong to another card: with
    // card 0 selected, that can be the mask of the final card. Strokes would then not show on the
    // selected one.
    VipCardBig* selected = Selected();
    if (selected && stm && PlayerManager::vipCardsScratchStatus_Cache[static_cast<size_t>(selectedID)] != 1) {
        // The painter works on the selected card's mask: made last.
        const size_t cs = static_cast<size_t>(selectedID);
        stm->SetVipMaskTexture(maskTexturesPerCard[cs]);
        maskTexturesPerCard[cs] = stm->CreateMaskTexture(selected->ForegroundBoundsSize());
        selected->SetMaskTexture(maskTexturesPerCard[cs]);
    }
    if (!lockCarousel) {
        AnimateHand_Stop(time <= 0);
        StopScratchLoop();
    }
    if (selected) PrepareInputForCard(*selected);
    if (vip) vip->RescanMainMenu(time);
}

// Keeps the side buttons in step with the scroll position and prepares what the next release will
// do. Content dragged from x -100 to -160 gives a delta of 60; past kDragToTurn that means the
// next card, past it the other way the previous one.
void VipCardsPopup::OnScrollChanged(Vec2 normalized) {
    if (leftBtn) leftBtn->SetActive(normalized.x != 0);
    if (rightBtn) rightBtn->SetActive(normalized.x < 0.996f);
    if (!scrollContent) return;
    deltaScrollX = scrollStartX - scrollContent->AnchoredPosition().x;
    const int change = deltaScrollX > kDragToTurn ? 1 : (deltaScrollX < -kDragToTurn ? -1 : 0);
    // A short drag stores a change of 0, which still matters: the release then slides the current
    // card back to its place. While the carousel moves by itself nothing is stored, so its own
    // motion cannot turn another card.
    if (!blockScrollMouseUpEvent) onMouseUpAction = [this, change] { ScrollToAnotherCard(change); };
}

// Selects a neighbour at once but moves to it later, through one replaceable task. Quick taps
// therefore add up in selectedID and end in a single slide. At either end the clamp keeps the
// card. The guided first run keeps the player on its card.
void VipCardsPopup::ScrollToAnotherCard(int idChange) {
    if (Tutorial::TUTORIAL_IN_PROGRESS) return;
    blockScrollMouseUpEvent = true;
    selectedID = std::clamp(selectedID + idChange, 0, kCards - 1);
    if (scroll) scroll->StopMovement();
    scrollTask_.Cancel();
    scrollTask_ = Delay::Execute(
        *this,
        [this] {
            if (scroll) scroll->StopMovement();
            MoveContentTo(selectedID, 0.1f);
            Rescan(0.25f);
        },
        2);
}

void VipCardsPopup::Update() {
    if (!visible_) return;
    const bool down = InputManager::KeyLeftMouse_Down();
    const bool up = InputManager::KeyLeftMouse_Up();
    // Each press measures its drag from where the content is now.
    if (down && scrollContent) scrollStartX = scrollContent->AnchoredPosition().x;
    if (up && onMouseUpAction) {
        // The action is taken out and cleared before it runs, so one release turns the carousel
        // once and an action stored during the call is not wiped.
        auto action = std::move(onMouseUpAction);
        onMouseUpAction = nullptr;
        action();
    }
    Camera* cam = GameShell::cam;
    const Vec2 pointer = Engine::Get().GetInput().PointerPosition();
    const Ray ray = cam ? cam->ScreenPointToRay({pointer.x, pointer.y, 0}) : Ray{};
    if (down) {
        // Holds and releases count only after a press seen here, so a finger already down when the
        // screen becomes visible does not scratch.
        pressDown = true;
        OnLeftMouseDown();
    } else if (pressDown && !up && InputManager::KeyLeftMouse()) {
        OnLeftMouse(ray);
    }
    if (up && pressDown) {
        OnLeftMouseUp();
        pressDown = false;
    }
}

void VipCardsPopup::OnLeftMouseDown() {
    if (!visible_ || !SelectedScratchable()) return;
    VipCardBig& card = *Selected();
    card.StopScrachAnim();
    AnimateHand_Stop(false);
    if (stm) stm->PaintTexture_InputCanceled();
    // The plane is measured again on each press: the rescan after a card change runs while the
    // content is still sliding, so the place it found may be out of date.
    PrepareInputForCard(card);
    InputManager::BLOCK_INPUT = true;
    StartScratchLoop();
    deltaSum = 0;
}

// One frame of a held scratch: paints where the ray meets the hit plane and pays once enough of
// the cover is gone. A pointer off the plane does nothing.
void VipCardsPopup::OnLeftMouse(const Ray& ray) {
    if (!visible_ || !SelectedScratchable()) return;
    if (!Physics::Raycast(ray, 500, 1u << kHitPlaneLayer, hits)) return;
    // Paints on even frames only, so half the frames skip the painting; the fill ratio below is
    // still checked on each frame that hits.
    if (stm && Engine::Get().GetTime().frameCount % 2 == 0) stm->PaintTexture_VIP(hits);
    VipCardBig& card = *Selected();
    // The ratio has to exceed kScratchPays; being equal is not enough. A cover already switched
    // off stops a second payment.
    if (!stm || !(stm->GetTextureFillRatio() > kScratchPays) || !card.cardImg_FG || !card.cardImg_FG->ActiveSelf())
        return;
    // The cover goes before the reward is paid, so the reward is paid exactly once.
    card.cardImg_FG->SetActive(false);
    card.scratchEnabled = false;
    PlayerManager::vipCardsScratchStatus_Cache[static_cast<size_t>(selectedID)] = 1;
    StopScratchLoop();
    PayReward(card);
    RefreshCounters();
    // The card now counts as scratched, so this rescan frees the carousel, ends the hand and grows
    // the card's small collection icon.
    Rescan(0.25f);
}

void VipCardsPopup::PayReward(VipCardBig& card) {
    PlayerData& d = PlayerManager::Data();
    // The scratch state and its reward reach the disk together, in one commit.
    const PlayerManager::SaveScope oneCommit;
    switch (card.rewardType) {
        case CardRewardsType::COINS:
            // A negative value pays nothing; cast directly to unsigned it would become a huge
            // amount.
            PlayerManager::AddCoins(static_cast<uint64_t>(std::max(card.value, 0)), PlayerManager::Earned, true);
            break;
        case CardRewardsType::GEMS:
            PlayerManager::AddDiamonds(static_cast<uint64_t>(std::max(card.value, 0)), PlayerManager::Earned, true);
            break;
        case CardRewardsType::FREE_PIGGY_BREAKS:
            // Stops at INT32_MAX instead of overflowing: 2147483640 becomes 2147483645, while
            // 2147483645 goes straight to the limit of 2147483647.
            d.freePiggyBreaks = d.freePiggyBreaks > INT32_MAX - 5 ? INT32_MAX : d.freePiggyBreaks + 5;
            break;
        case CardRewardsType::REMOVE_ADS:
            if (removeAdsGrant)
                removeAdsGrant();
            else
                d.removeAds = 1;
            break;
        case CardRewardsType::SLOT_CAPACITY_100:
            d.slot_MaxSpinsLimit = 100;
            PlayerManager::AddSlotSpins(100);
            if (reloadSlotTexts) Delay::Execute(*this, reloadSlotTexts, 0.25f);
            break;
    }
    PlayerManager::Save();
}

void VipCardsPopup::OnLeftMouseUp() {
    if (!visible_) return;
    // Clears the input lock whoever set it, as the scratch has always done.
    InputManager::BLOCK_INPUT = false;
    // When the stroke has just paid, the card is no longer scratchable and OnLeftMouse has already
    // ended the loop.
    if (SelectedScratchable()) StopScratchLoop();
    if (stm) stm->PaintTexture_InputCanceled();
}

void VipCardsPopup::StartScratchLoop() {
    if (GameSounds* s = Sounds()) s->Begin();
    scratchLoop_ = true;
}

void VipCardsPopup::StopScratchLoop() {
    // Does nothing unless a start came before, so Hide, Rescan and the release can each call it
    // without keeping track.
    if (!scratchLoop_) return;
    if (GameSounds* s = Sounds()) s->End();
    scratchLoop_ = false;
}

// Shows the swipe hint: the hand pops up at its start point, then glides across and back, 0.45 s
// each way, until AnimateHand_Stop kills the endless tween.
void VipCardsPopup::AnimateHand_Start() {
    if (!handRectTransform) return;
    Node& h = *handRectTransform;
    Tweens::KillTweensOf(h);
    h.SetLocalPosition({-182, 150, 0});
    h.SetLocalScale({0, 0, 0});
    Tweens::Scale(h, 1.0f, 0.15f).SetEase(Ease::OutBack);
    hand_ = Tweens::MoveAnchored(h, {340, 176}, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void VipCardsPopup::AnimateHand_Stop(bool instant) {
    if (!handRectTransform) return;
    Node& h = *handRectTransform;
    hand_.Kill();
    Tweens::KillTweensOf(h);
    auto reset = [&h] {
        h.SetLocalScale({0, 0, 0});
        h.SetLocalPosition({-182, 150, 0});
    };
    if (instant) {
        reset();
        return;
    }
    // The hand goes back to its start point only after it has shrunk, so the jump is not seen.
    Tweens::Scale(h, 0.0f, 0.15f).SetEase(Ease::InBack).OnComplete(reset);
}

// Lays the hit plane over the card's cover, so that pointer rays land where the cover is drawn. If
// the cover's box cannot be measured, the plane stays where it was.
void VipCardsPopup::PrepareInputForCard(VipCardBig& card) {
    if (!hitPlane || !card.cardImg_FG) return;
    Vec3 centre, size;
    if (!WorldBoxOf(*card.cardImg_FG, centre, size)) return;
    // Our plane is centred on its node, so it goes to the cover's centre (not its corner plus half its size).
    hitPlane->SetWorldPosition(centre);
    // The plane's own size is divided out: if PlaneCollider::Size were 10, a cover 5 by 7 would
    // need a scale of 0.5 by 0.7.
    hitPlane->SetLocalScale({size.x / PlaneCollider::Size, size.y / PlaneCollider::Size, 1});
}

}  // namespace quibb

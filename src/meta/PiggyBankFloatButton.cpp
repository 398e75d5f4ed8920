/*
 * Keeps the two piggy bank amounts of the player record within their caps and moves the floating
 * button between three places: out (0), peeking (1) and hidden (2). Init and the two Add methods
 * change the amounts and end in ApplyLook, which derives the spin, the gold and the pop-up from
 * them. Show and the two Hide methods save visibleState in previousState before changing it, and
 * RestorePrevious reads that to send the button back. The slides share move_, so a new one
 * replaces the one under way.
 */
#include "meta/PiggyBankFloatButton.h"

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/ShineBtnAnim.h"
#include "core/UiUtils.h"
#include "meta/PiggyBankPopupUI.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"

namespace quibb {

uint64_t PiggyBankFloatButton::RestartLevel(uint64_t cap) {
    // A tenth in single precision, truncated: 35 diamonds restart at 3.
    const float tenth = static_cast<float>(cap) * 0.1f;
    return static_cast<uint64_t>(tenth);
}

// One full amount is enough. Without player data the answer is false.
bool PiggyBankFloatButton::IsFull() {
    const PlayerData* d = PlayerManager::playerData();
    return d && (d->piggyBankMoney >= PIGGY_COINS_LIMIT || d->piggyBankDiamonds >= PIGGY_DIAMONDS_LIMIT);
}

// Only ever raises the amounts: with a cap of 35, a stored 2 becomes 3 and a stored 20 stays.
void PiggyBankFloatButton::Init() {
    PlayerData& d = PlayerManager::Data();
    d.piggyBankDiamonds = std::max(d.piggyBankDiamonds, RestartLevel(PIGGY_DIAMONDS_LIMIT));
    d.piggyBankMoney = std::max(d.piggyBankMoney, RestartLevel(PIGGY_COINS_LIMIT));
    ApplyLook();
}

// The room left is compared instead of the sum, because a huge amount could wrap the unsigned sum
// around. Testing against the cap first keeps the subtraction from going below zero.
void PiggyBankFloatButton::AddLostCoins(uint64_t coins) {
    PlayerData& d = PlayerManager::Data();
    const uint64_t cap = PIGGY_COINS_LIMIT;
    // Wide enough: what passes the cap is dropped anyway.
    if (d.piggyBankMoney < cap && coins < cap - d.piggyBankMoney) {
        d.piggyBankMoney += coins;
    } else {
        d.piggyBankMoney = cap;
        filledCoins = true;
    }
    ApplyLook();
}

void PiggyBankFloatButton::AddLostDiamonds(uint64_t diamonds) {
    PlayerData& d = PlayerManager::Data();
    const uint64_t cap = PIGGY_DIAMONDS_LIMIT;
    // With a cap of 35 and 30 saved, 4 more give 34, while 5 or more set exactly 35 and raise the
    // flag. Adding to a full one raises it again, even with 0.
    if (d.piggyBankDiamonds < cap && diamonds < cap - d.piggyBankDiamonds) {
        d.piggyBankDiamonds += diamonds;
    } else {
        d.piggyBankDiamonds = cap;
        filledDiamonds = true;
    }
    ApplyLook();
}

// Can be called after any change: Rotate ignores a repeated start, so a piggy that stays full
// keeps turning without a jump.
void PiggyBankFloatButton::ApplyLook() {
    const bool full = IsFull();
    if (full) {
        Rotate();
        SetGoldMask(maskMaxSizeY);
    } else {
        // The full spin belongs to a full piggy only.
        if (rotating) Rotate_Stop();
        SetGoldMask(0);
    }
    if (popup) popup->ReloadUI(full);
}

void PiggyBankFloatButton::SetGoldMask(float height) {
    if (!goldMaskRT) return;
    const Vec2 s = goldMaskRT->SizeDelta();
    goldMaskRT->SetSizeDelta({s.x, height});
}

// Reads the height drawn, not the amounts, so it follows the last ApplyLook or ResetAfterBreak.
bool PiggyBankFloatButton::GoldMaskFull() const {
    return goldMaskRT && goldMaskRT->SizeDelta().y >= maskMaxSizeY;
}

Tween PiggyBankFloatButton::Move(float x, float delay) {
    // Two slides on the same x would pull against each other. Without a node the tween returned is
    // empty, which is why callers that wait for the end test mainRT themselves.
    move_.Kill();
    if (!mainRT) return {};
    move_ = Tweens::MoveAnchoredX(*mainRT, x, kMoveSeconds).SetDelay(delay);
    return move_;
}

void PiggyBankFloatButton::Show(std::function<void()> a, bool skipChangeState, bool force, bool dontAnimSmallCoin) {
    // A button already out ignores the call, and the action is not run either; force gets past
    // this.
    if (visibleState == 0 && !force) return;
    if (!dontAnimSmallCoin && smallCoin) {
        Tweens::KillTweensOf(*smallCoin);
        UiUtils::SetAlpha(*smallCoin, 1);
        const Vec3 p = smallCoin->LocalPosition();
        smallCoin->SetLocalPosition({p.x, kCoinRestY, p.z});
    }
    previousState = visibleState;
    _visible = true;
    // With skipChangeState the button slides out while visibleState still names the place it came
    // from.
    if (!skipChangeState) visibleState = 0;
    Tween t = Move(kShownX, 0);
    if (!mainRT) {
        if (a) a();
        return;
    }
    t.OnComplete([a = std::move(a)] {
        if (a) a();
    });
}

void PiggyBankFloatButton::ShowCoinAnim(bool skipChangeState, bool force) {
    // With the gold at full height, or no coin to drop, the button just comes out and goes back.
    if (GoldMaskFull() || !smallCoin) {
        Show([this] { RestorePrevious(0.1f); }, skipChangeState, force);
        return;
    }
    // While the button is already out nothing slides and the coin stays as set here until a later Show resets it.
    Tweens::KillTweensOf(*smallCoin);
    UiUtils::SetAlpha(*smallCoin, 0);
    const Vec3 p = smallCoin->LocalPosition();
    smallCoin->SetLocalPosition({p.x, kCoinDropFromY, p.z});
    // The coin falls only once the slide has ended. The last argument keeps Show from putting the
    // coin back at rest, which would undo the start position set above.
    Show(
        [this] {
            Image& coin = *smallCoin;
            Tweens::FadeColor(coin, 1, 0.075f);
            if (GameShell::current) GameShell::current->Sounds().PlayCoinDropPiggy();
            Tweens::MoveLocalY(coin, kCoinRestY, 0.27f).SetEase(Ease::OutBounce).OnComplete([this] {
                RestorePrevious(0.1f);
            });
        },
        skipChangeState, force, true);
}

// The state changes only on arrival; until then visibleState names the old place. Hide_Full
// records its state at once instead.
void PiggyBankFloatButton::Hide_Partial(float delay, bool force) {
    if (visibleState == 1 && !force) return;
    Tween t = Move(kPeekX, delay);
    auto done = [this] {
        _visible = false;
        previousState = visibleState;
        visibleState = 1;
    };
    if (!mainRT)
        done();
    else
        t.OnComplete(done);
}

void PiggyBankFloatButton::Hide_Full(float delay, bool force) {
    if (visibleState == 2 && !force) return;
    _visible = false;
    previousState = visibleState;
    visibleState = 2;
    Move(kHiddenX, delay);
}

// Forced, because visibleState may already equal the target: after a Show with skipChangeState
// from peeking it is still 1, and an unforced Hide_Partial would return with the button left out.
// The delay has no effect on Show.
void PiggyBankFloatButton::RestorePrevious(float delay) {
    switch (previousState) {
        case 0:
            Show(nullptr, false, true);
            break;
        case 1:
            Hide_Partial(delay, true);
            break;
        default:
            Hide_Full(delay, true);
            break;
    }
}

// The turn never ends by itself and takes 18 s per round. Older tweens are killed first, and both
// bursts start from angle 0 so that they turn in step.
void PiggyBankFloatButton::Rotate() {
    if (rotating) return;
    rotating = true;
    for (Node* bg : {bgRed, bgShadow}) {
        if (!bg) continue;
        Tweens::KillTweensOf(*bg);
        bg->SetLocalEulerAngles({0, 0, 0});
    }
    if (shine) shine->StopAnimation();
    // 2 degrees clockwise every 0.1 s, each step from where the last ended.
    for (Node* bg : {bgRed, bgShadow})
        if (bg)
            Tweens::RotateLocal(*bg, {0, 0, -2}, 0.1f, RotateMode::FastBeyond360)
                .SetRelative()
                .SetLoops(-1, LoopType::Incremental)
                .SetEase(Ease::Linear);
    if (shine) shine->StartAnimation();
}

// The bursts stay at the angle they had reached; the next Rotate sets them back to 0.
void PiggyBankFloatButton::Rotate_Stop() {
    rotating = false;
    for (Node* bg : {bgRed, bgShadow})
        if (bg) Tweens::KillTweensOf(*bg);
    if (shine) shine->StopAnimation();
}

// Resets the flags and the look, not the amounts in the record. If one is still at its cap, the
// next ApplyLook brings the gold and the spin back.
void PiggyBankFloatButton::ResetAfterBreak() {
    filledCoins = false;
    filledDiamonds = false;
    Rotate_Stop();
    SetGoldMask(0);
    if (popup) popup->ReloadUI(false);
    if (GameShell::current) GameShell::current->RefreshCoinsDiamondsValueUI();
}

}  // namespace quibb

/*
 * Slides the piggy-bank page in over a dim, shows what the piggy holds and pays it out for a free
 * break. The amounts are read from the player record at each reload, so the page keeps no copy of
 * them. Show fills the texts and starts the hammer's endless swing; Hide ends the swing and
 * switches the canvas off once the panel is out. A tap on the break button goes through
 * OnBreakClick, which checks that a break is left, to BreakPiggy.
 */
#include "meta/PiggyBankPopupUI.h"

#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/TextUtils.h"
#include "core/UiUtils.h"
#include "meta/PiggyBankFloatButton.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"

namespace quibb {

void PiggyBankPopupUI::Start() {
    if (breakBtn) UiUtils::OnClick(*breakBtn, [this] { OnBreakClick(); });
}

// Still true while Hide slides the panel out, since the canvas goes off only at the end of that
// move.
bool PiggyBankPopupUI::IsVisible() const {
    return c && c->GetCanvas() && c->GetCanvas()->Enabled();
}

void PiggyBankPopupUI::ReloadBreakLabel() {
    if (!breakBtnPriceTxt) return;
    // Without a player record this counts as 0 breaks, which also turns the button off below.
    const int32_t breaks = PlayerManager::playerData() ? PlayerManager::Data().freePiggyBreaks : 0;
    // With no break left the button says how a break is won.
    breakBtnPriceTxt->SetText(breaks > 0 ? Localization::Shared().Translate("Free") + " x" + std::to_string(breaks)
                                         : Localization::Shared().Translate("PiggyBreakOnVipCards"));
    if (breakBtn) breakBtn->SetInteractable(breaks > 0);
}

void PiggyBankPopupUI::Show() {
    if (c) c->AddCanvas().SetEnabled(true);
    if (fadeBg) {
        fadeBg->SetActive(true);
        Tweens::KillTweensOf(*fadeBg);
        Tweens::FadeColor(*fadeBg, 0.7f, 0.3f);
    }
    if (rt) {
        // A slide left over from Hide would go on pulling the panel out and switch the canvas off
        // at its end.
        Tweens::KillTweensOf(*rt);
        Tweens::MoveAnchoredY(*rt, 0, 0.31f);
    }
    ReloadBreakLabel();
    ReloadUI(PiggyBankFloatButton::IsFull());
    s_.Kill();
    if (!hammer) return;
    hammer->SetLocalEulerAngles({0, 0, 0});
    Node& h = *hammer;
    // One round takes 5 s: 0.9 wait, 0.35 down, 0.75 back and 3 rest, with the sound 1.25 s in, as
    // the hammer lands. It repeats until killed, which is why s_ keeps the handle.
    s_ = Tweens::NewSequence(h)
             .AppendInterval(0.9f)
             .Append(Tweens::RotateLocal(h, {0, 0, -63.59f}, 0.35f).SetEase(Ease::InOutBack))
             .AppendCallback([] {
                 if (GameShell::current) GameShell::current->Sounds().PlayPiggyHammer();
             })
             .Append(Tweens::RotateLocal(h, {0, 0, 0}, 0.75f))
             .AppendInterval(3)
             .SetLoops(-1);
}

void PiggyBankPopupUI::Hide(float time) {
    s_.Kill();
    if (hammer) hammer->SetLocalEulerAngles({0, 0, 0});
    if (fadeBg) {
        Tweens::KillTweensOf(*fadeBg);
        Tweens::FadeColor(*fadeBg, 0, time);
    }
    const float height = GameShell::current ? GameShell::current->CanvasSize().y : 1920.0f;
    auto off = [this] {
        if (c) c->AddCanvas().SetEnabled(false);
        if (fadeBg) fadeBg->SetActive(false);
    };
    // With no panel or no time there is no slide whose end could run `off`, so the page closes
    // here at once.
    if (!rt || time <= 0) {
        if (rt) rt->SetAnchoredPosition({rt->AnchoredPosition().x, height});
        off();
        return;
    }
    Tweens::KillTweensOf(*rt);
    Tweens::MoveAnchoredY(*rt, height, time).OnComplete(off);
}

void PiggyBankPopupUI::ReloadUI(bool filled) {
    if (full) full->SetActive(filled);
    if (empty) empty->SetActive(!filled);
    if (const PlayerData* d = PlayerManager::playerData()) {
        if (gemsVal) gemsVal->SetText(TextUtils::FormatPriceValue(d->piggyBankDiamonds));
        if (coinsVal) coinsVal->SetText(TextUtils::FormatPriceValue(d->piggyBankMoney));
    }
}

void PiggyBankPopupUI::OnBreakClick() {
    PlayerData& d = PlayerManager::Data();
    if (d.freePiggyBreaks <= 0) return;
    BreakPiggy();
    ReloadBreakLabel();
}

void PiggyBankPopupUI::BreakPiggy() {
    PlayerData& d = PlayerManager::Data();
    // The used break, the payout and the refilled piggy reach the disk in one commit: a stop at any moment leaves
    // either the piggy unbroken or the payout made and the piggy refilled, never both nor neither.
    const PlayerManager::SaveScope oneCommit;
    // Needs at least one free break: the count is lowered without a test, which OnBreakClick has
    // already made.
    --d.freePiggyBreaks;
    // Both amounts are copied before the refill overwrites them. At the default caps a full piggy
    // pays 100000 coins and 50 diamonds and restarts at 10000 and 5.
    const uint64_t coins = d.piggyBankMoney;
    const uint64_t diamonds = d.piggyBankDiamonds;
    d.piggyBankDiamonds = PiggyBankFloatButton::RestartLevel(PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT);
    d.piggyBankMoney = PiggyBankFloatButton::RestartLevel(PiggyBankFloatButton::PIGGY_COINS_LIMIT);
    if (grantCoins)
        grantCoins(coins);
    else
        PlayerManager::AddCoins(coins, PlayerManager::Bought, true);
    if (grantDiamonds)
        grantDiamonds(diamonds);
    else
        PlayerManager::AddDiamonds(diamonds, PlayerManager::Bought, true);
    PlayerManager::Save();
    if (floatButton) floatButton->ResetAfterBreak();
}

}  // namespace quibb

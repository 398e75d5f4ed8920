#include "minigames/slots/SlotMachine.h"

#include <algorithm>
#include <string>

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/GameUtils.h"
#include "core/InputManager.h"
#include "core/TextUtils.h"
#include "core/TimeUtils.h"
#include "meta/Tutorial.h"
#include "minigames/slots/SlotRules.h"
#include "minigames/slots/SlotSingleBar.h"
#include "platform/base/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "platform/text/TextFormat.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"

namespace quibb {

namespace {

constexpr Color kBlinkGrey{164 / 255.0f, 164 / 255.0f, 164 / 255.0f, 1};

PlayerData& Data() {
    return PlayerManager::Data();
}

std::string Translate(const char* term) {
    return Localization::Shared().Translate(term);
}

void SetText(Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

Tween ColourTo(Graphic& g, Color end, float duration) {
    return Tweens::To(
        g, [&g] { return g.Color(); }, [&g](Color v) { g.SetColor(v); }, end, duration);
}

}  // namespace

// Start-up.

void SlotMachine::Start() {
    CountTime_Refill();
    Delay::Execute(
        *this, [this] { ReloadTexts(); }, 1);
    Hide(0);
    if (spinButton) {
        spinButton->OnClick().ReplaceListeners([this] { OnSpinClick(); });
        spinButton->onPressDown = [this] { downTime = Engine::Get().GetTime().time; };
    }
    if (autoSpinCancelBtn) autoSpinCancelBtn->OnClick().ReplaceListeners([this] { AutoSpin_Cancel(); });
}

// Derived values.

int32_t SlotMachine::BaseBet() const {
    return SlotRules::BaseBet(Data().currentLevel.Get());
}

float SlotMachine::RoiRatio() {
    const float ratio = Data().slot_RoiRatio;
    if (winLoseRatioIndicator) {
        Tweens::KillTweensOf(*winLoseRatioIndicator);
        Tweens::MoveAnchoredX(*winLoseRatioIndicator, SlotRules::NeedleX(ratio), 0.15f);
    }
    return ratio;
}

int32_t SlotMachine::DailySpinsCurrent() const {
    return SlotRules::DailySpins(Data().slot_RefillDayCount);
}

bool SlotMachine::CheckSpinning() const {
    return std::any_of(slotSingleBars.begin(), slotSingleBars.end(),
                       [](const SlotSingleBar* b) { return b && b->IsSpinning; });
}

bool SlotMachine::IsVisible() const {
    return c && c->GetCanvas() && c->GetCanvas()->Enabled();
}

void SlotMachine::SetBlocked(bool blocked) {
    InputManager::BLOCK_INPUT = blocked;
    GameShell::SetBlockUI(blocked);
}

// The stock display.

void SlotMachine::ReloadTexts(float /*animTime*/) {
    shownDaily_ = -1;
    bottomShown_ = false;
    const PlayerData& p = Data();
    const std::string stock = std::to_string(p.slot_AvailableSpins) + "/" + std::to_string(p.slot_MaxSpinsLimit);
    SetText(availableTotalSpinsRatioTxt, stock);
    SetText(availableTotalSpinsRatioTxt_Menu, stock);
    SetProgressBarPct(SlotRules::StockShare(p.slot_AvailableSpins, p.slot_MaxSpinsLimit), 0.2f);
    if (p.slot_AvailableSpins != 0) {
        SetShown(spinButton, true);
        SetText(bottomStandardText, Translate("HoldForAutospin"));
    } else {
        SetShown(spinButton, false);
        SetShown(autoSpinCancelBtn, false);
    }
    StopCentreBlink();
}

void SlotMachine::StopCentreBlink() {
    for (SlotSingleBar* bar : slotSingleBars) {
        Image* centre = bar ? bar->CenterImage() : nullptr;
        if (!centre) continue;
        Tweens::KillTweensOf(*centre);
        ColourTo(*centre, Color::White(), 0.15f);
    }
}

void SlotMachine::SetProgressBarPct(float pct, float animTime) {
    if (progressBarRT) {
        Tweens::KillTweensOf(*progressBarRT);
        const Vec2 size = progressBarRT->SizeDelta();
        Tweens::Size(*progressBarRT, {pct * SlotRules::kPopupBarSpan + SlotRules::kPopupBarMin, size.y}, animTime);
    }
    if (progressBarRT_Menu) {
        Tweens::KillTweensOf(*progressBarRT_Menu);
        const Vec2 size = progressBarRT_Menu->SizeDelta();
        Tweens::Size(*progressBarRT_Menu, {pct * SlotRules::kMenuBarSpan, size.y}, animTime);
    }
}

// The refill ticker.

void SlotMachine::CountTime_Refill() {
    timerUpdateCoroutine.Cancel();
    timerUpdateCoroutine = Delay::Execute(
        *this,
        [this] {
            PlayerData& p = Data();
            if (p.slot_RefillTimeStart == "-1") p.slot_RefillTimeStart = std::to_string(TimeUtils::CurrentTimeMillis());
            RefillStep();
        },
        1);
}

void SlotMachine::RefillStep() {
    PlayerData& p = Data();
    const int64_t now = TimeUtils::CurrentTimeMillis();
    bool mended = false;
    const int64_t start = SlotRules::ReadStart(p.slot_RefillTimeStart, now, mended);
    if (mended) {
        Log::Warning("SlotMachine: the stored refill start \"" + p.slot_RefillTimeStart +
                     "\" does not read; a new refill period starts now");
        p.slot_RefillTimeStart = std::to_string(now);
    }
    SlotRefill state{p.slot_AvailableSpins, p.slot_MaxSpinsLimit, p.slot_RefillDayCount, start};
    if (SlotRules::Refill(state, now)) {
        p.slot_AvailableSpins = state.availableSpins;
        p.slot_RefillDayCount = state.refillDayCount;
        p.slot_RefillTimeStart = std::to_string(state.start);
        ReloadTexts();
    }
    // The step runs every 0.25 s; the texts are made again only when what they say changes.
    const int32_t daily = DailySpinsCurrent();
    const std::string& lang = Localization::Shared().CurrentLanguage();
    const bool sameWords = daily == shownDaily_ && lang == shownLang_;
    if (!sameWords) {
        const std::string spinsIn = TextFormat::Format(Translate("X_Spins_In"), daily);
        SetText(nextSpinsInTxt, spinsIn);
        SetText(nextSpinsInTxt_Menu, spinsIn);
        shownDaily_ = daily;
        shownLang_ = lang;
    }
    const TimeHMS hms = TimeUtils::ConvertMillisToStringHMS(SlotRules::Remaining(state, now));
    const std::string* parts[3] = {&hms.H, &hms.M, &hms.S};
    for (size_t i = 0; i < 3; ++i) {
        SetText(timeHmsTxt[i], *parts[i]);
        SetText(timeHmsTxt_Menu[i], *parts[i]);
    }
    const bool sameTime = sameWords && hms.H == shownHms_[0] && hms.M == shownHms_[1] && hms.S == shownHms_[2];
    if (p.slot_AvailableSpins == 0 && !(sameTime && bottomShown_))
        SetText(bottomStandardText, TextFormat::Format(Translate("OrWaitHMSforXspins"), hms.H, hms.M, hms.S, daily));
    bottomShown_ = p.slot_AvailableSpins == 0;
    for (size_t i = 0; i < 3; ++i) shownHms_[i] = *parts[i];
    timerUpdateCoroutine = Delay::Execute(
        *this, [this] { RefillStep(); }, wfs);
}

// Pictures.

std::vector<Sprite> SlotMachine::RequestSprites(int32_t count, int32_t reel) {
    if (symbolSprites.empty()) return {};
    const int n = std::min<int>(count == -1 ? 3 : count, static_cast<int>(symbolSprites.size()));
    std::vector<Sprite> out = GameUtils::GetRandomItemsFromList(symbolSprites, n);
    if (count == -1 && out.size() == 3 && reel >= 0 && static_cast<size_t>(reel) < resultSymbols.size()) {
        const int32_t symbol = resultSymbols[static_cast<size_t>(reel)];
        if (symbol >= 0 && static_cast<size_t>(symbol) < symbolSprites.size())
            out[1] = symbolSprites[static_cast<size_t>(symbol)];
    }
    return out;
}

void SlotMachine::SetRandomStartSprites() {
    for (SlotSingleBar* bar : slotSingleBars)
        if (bar)
            bar->SetAllSprites(GameUtils::GetRandomItemsFromList(
                symbolSprites, std::min<int>(6, static_cast<int>(symbolSprites.size()))));
}

// A spin.

int32_t SlotMachine::CalculateWin() {
    const float ratio = RoiRatio();
    const int32_t bet = BaseBet();
    const SlotSpin spin = SlotRules::Draw(ratio, bet);
    resultSymbols = spin.resultSymbols;
    winValue = spin.winValue;
    winSymbolsCount = spin.winSymbolsCount;
    Data().slot_RoiRatio = SlotRules::NextRatio(Data().slot_RoiRatio, winValue, bet);
    return winValue;
}

SlotSingleBar* SlotMachine::MakeRotation() {
    if (CheckSpinning()) return nullptr;
    PlayerData& p = Data();
    // The stock never goes below 0: with no spin left there is nothing to spin.
    if (p.slot_AvailableSpins <= 0) return nullptr;
    p.slot_AvailableSpins -= 1;
    SetText(winPriceTxt, "0");
    ReloadTexts();
    CalculateWin();
    SlotRules::CompleteLine(resultSymbols);
    SetBlocked(true);

    for (size_t i = 0; i < 3; ++i) {
        if (topArrowsRT[i]) Tweens::MoveAnchoredY(*topArrowsRT[i], -8, 0.2f).SetLoops(-1, LoopType::Yoyo);
        if (bottomArrowsRT[i]) Tweens::MoveAnchoredY(*bottomArrowsRT[i], 8, 0.2f).SetLoops(-1, LoopType::Yoyo);
        const SlotSingleBar* bar = slotSingleBars[i];
        if (cylinderShineRT[i] && bar)
            Tweens::ShakeAnchored(*cylinderShineRT[i], bar->timeToMaxSpeed_Seconds + bar->timeAtMaxSpeed_Seconds,
                                  {0, 100}, 10, 90, true);
    }
    for (Node* arrow : leftRightArrow) {
        if (!arrow) continue;
        Tweens::KillTweensOf(*arrow);
        Node* a = arrow;
        Tweens::MoveLocalY(*a, 7, 0.15f).OnComplete([a] {
            Tweens::MoveLocalY(*a, -8, 0.35f).SetLoops(-1, LoopType::Yoyo);
        });
    }

    auto request = [this](int32_t count, int32_t bar) { return RequestSprites(count, bar); };
    for (int i = 0; i < 2; ++i)
        if (slotSingleBars[static_cast<size_t>(i)])
            slotSingleBars[static_cast<size_t>(i)]->SingleRotation([this, i] { StopReelArrows(i); }, request);
    SlotSingleBar* last = slotSingleBars[2];
    if (last)
        last->SingleRotation([this] { EndOfSpin(); }, request);
    else
        EndOfSpin();
    return last;
}

void SlotMachine::StopReelArrows(int reel) {
    for (Node* arrow : {topArrowsRT[static_cast<size_t>(reel)], bottomArrowsRT[static_cast<size_t>(reel)]}) {
        if (!arrow) continue;
        Tweens::KillTweensOf(*arrow);
        Tweens::MoveAnchoredY(*arrow, 0, 0.1f);
    }
}

void SlotMachine::EndOfSpin() {
    for (Node* arrow : leftRightArrow) {
        if (!arrow) continue;
        Tweens::KillTweensOf(*arrow);
        Tweens::MoveLocalY(*arrow, -1, 0.15f);
    }
    StopReelArrows(2);
    AnalyticsEvents::SlotSpin(winValue);
    if (winValue > 0) {
        for (int i = 0; i < winSymbolsCount && i < 3; ++i) {
            Image* centre = slotSingleBars[static_cast<size_t>(i)]
                                ? slotSingleBars[static_cast<size_t>(i)]->CenterImage()
                                : nullptr;
            if (!centre) continue;
            Tweens::KillTweensOf(*centre);
            centre->SetColor(Color::White());
            ColourTo(*centre, kBlinkGrey, 0.35f).SetLoops(-1, LoopType::Restart);
        }
        const int32_t won = winValue;
        auto pay = [this, won] {
            PlayerManager::AddCoins(static_cast<uint64_t>(won), PlayerManager::Earned, true);
            if (GameShell::current) GameShell::current->RefreshCoinsDiamondsValueUI();
            if (!AUTO_SPIN) SetBlocked(false);
        };
        if (winPriceTxt)
            winCount_ = TextUtils::AnimateValue(*winPriceTxt, won, 0.5f, pay);
        else
            pay();
    } else if (!AUTO_SPIN) {
        SetBlocked(false);
    }
}

void SlotMachine::OnSpinClick() {
    const double held = Engine::Get().GetTime().time - downTime;
    if (SlotRules::IsAutospinPress(static_cast<float>(held)))
        Autospin();
    else
        MakeRotation();
    if (tutorial) tutorial->SetStage_Slot(2);
}

// Autospin.

void SlotMachine::Autospin() {
    autoSpinCoroutine.Cancel();
    SetBlocked(true);
    AUTO_SPIN = true;
    SetShown(spinButton, false);
    SetShown(bottomStandardText, false);
    SetShown(autoSpinCancelBtn, true);
    SetShown(bottomAutoSpinText, true);
    AutospinStep();
}

void SlotMachine::AutospinStep() {
    if (Data().slot_AvailableSpins <= 0 || !AUTO_SPIN) {
        SetShown(autoSpinCancelBtn, false);
        AutoSpin_Cancel();
        return;
    }
    SlotSingleBar* last = MakeRotation();
    auto next = [this] {
        autoSpinCoroutine = Delay::Execute(
            *this, [this] { AutospinStep(); }, 1.4f);
    };
    if (!last)
        autoSpinCoroutine = Delay::Execute(*this, next, 1);
    else
        autoSpinCoroutine = Delay::Execute(*this, next, [last] { return last->IsSpinning; });
}

void SlotMachine::AutoSpin_Cancel() {
    AUTO_SPIN = false;
    SetShown(bottomStandardText, true);
    SetShown(autoSpinCancelBtn, false);
    SetShown(bottomAutoSpinText, false);
    SetShown(spinButton, Data().slot_AvailableSpins > 0);
    if (!CheckSpinning()) SetBlocked(false);
}

// The pop-up.

void SlotMachine::Show() {
    // The reels take their first pictures when they are first seen, so the pictures draw nothing from the shared
    // random numbers before the player opens the machine (a seeded run's other draws stay as they were).
    if (!startSpritesSet_) {
        SetRandomStartSprites();
        startSpritesSet_ = true;
    }
    if (tutorial) tutorial->SetStage_Slot(0);
    SetShown(spinButton, true);
    SetShown(autoSpinCancelBtn, false);
    SetShown(bottomAutoSpinText, false);
    if (GameShell::current) GameShell::current->Sounds().PlayMainMusic("SLOT");
    SetShown(rt, true);
    SetText(winPriceTxt, "0");
    ReloadTexts();
    if (c) c->AddCanvas().SetEnabled(true);
    if (fadeBg) {
        fadeBg->SetActive(true);
        Tweens::KillTweensOf(*fadeBg);
        Tweens::FadeColor(*fadeBg, 0.7f, 0.3f);
    }
    if (rt) {
        Tweens::KillTweensOf(*rt);
        Tweens::MoveAnchoredY(*rt, 0, 0.31f);
    }
    if (GameShell::current) GameShell::current->ShowBottomPanel(BottomButtonsState::SLOT_MACHINE_POPUP, {}, 0.15f);
}

void SlotMachine::Hide(float time) {
    if (time != 0 && GameShell::current) GameShell::current->Sounds().PlayMainMusic("MAIN");
    if (fadeBg) {
        Tweens::KillTweensOf(*fadeBg);
        Tweens::FadeColor(*fadeBg, 0, time);
    }
    auto done = [this] {
        if (c) c->AddCanvas().SetEnabled(false);
        if (fadeBg) fadeBg->SetActive(false);
        for (SlotSingleBar* bar : slotSingleBars)
            if (bar && bar->CenterImage()) Tweens::KillTweensOf(*bar->CenterImage());
        SetShown(rt, false);
    };
    if (!rt) return done();
    Tweens::KillTweensOf(*rt);
    const float height = GameShell::current ? GameShell::current->CanvasSize().y : 1920;
    if (time <= 0) {
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, height});
        return done();
    }
    Tweens::MoveAnchoredY(*rt, height, time).OnComplete(done);
}

}  // namespace quibb

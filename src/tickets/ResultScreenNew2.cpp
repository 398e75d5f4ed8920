/*
 * Runs a win result as a chain of timed actions. An opening enables the canvas and blocks the UI;
 * after resultDelay, BeginClimb schedules a RunStep for each win step and a count-up that ends
 * with the last of them. CountEnded then sets lastAnim, which turns the next tap from a skip into
 * a close. A skip cancels what is scheduled and plays the last step alone through the same
 * ResultAnimCommon, from the kept prize_, lastStep_ and td. Win steps and animation indexes differ
 * from step 5 on; AnimationForStep converts between them.
 */
#include "tickets/ResultScreenNew2.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/BackKey.h"
#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/TextUtils.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/KeyframeAnimator.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"
#include "services/SocialCenter.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

// Looked up at each use and null while there is no current game, so callers test the result first.
GameSounds* Sounds() {
    GameShell* game = GameShell::current;
    return game ? &game->Sounds() : nullptr;
}

const TicketData* SelectedDefinition(const TicketsMenu* menu) {
    const Ticket* t = menu ? menu->SelectedTicket() : nullptr;
    return t ? t->ticketData : nullptr;
}

// The node goes active before Play because EffectOff and the scene builder leave it switched off.
// A missing emitter is ignored.
void EffectOn(ParticleEmitter* p) {
    if (!p) return;
    p->GetNode().SetActive(true);
    p->Play();
}

// Off as a switched-off object is: nothing of it stays on screen.
void EffectOff(ParticleEmitter* p) {
    if (!p) return;
    p->Stop();
    p->Clear();
    p->GetNode().SetActive(false);
}

// The end-of-count sounds of a step: the level sound (none for some steps), then the fanfare.
using SoundCall = void (GameSounds::*)();
struct EndSounds {
    SoundCall level;
    // Must be set in every row: PlayEndSounds calls it without a null test.
    SoundCall fanfare;
};
// Indexed by win step, not by animation index, so step 4 has a row although it has no animation.
constexpr std::array<EndSounds, ResultScreenNew2::kTopStep + 1> kEndSounds = {{
    {nullptr, &GameSounds::PlayResultStart_CashBack},
    {nullptr, &GameSounds::PlayResultStart_BigWin},
    {&GameSounds::PlayResultEndWin_Super, &GameSounds::PlayResultStart_BigWin},
    {nullptr, &GameSounds::PlayResultStart_SuperMegaEpic},
    {nullptr, &GameSounds::PlayResultStart_SuperMegaEpic},
    {&GameSounds::PlayResultEndWin_Mega, &GameSounds::PlayResultStart_SuperMegaEpic},
    {&GameSounds::PlayResultEndWin_Epic, &GameSounds::PlayResultStart_SuperMegaEpic},
    {&GameSounds::PlayResultEndWin_Ultra, &GameSounds::PlayResultStart_UltraSupernovaJackpot},
    {&GameSounds::PlayResultEndWin_Supernova, &GameSounds::PlayResultStart_UltraSupernovaJackpot},
    {&GameSounds::PlayResultEndWin_Jackpot, &GameSounds::PlayResultStart_UltraSupernovaJackpot},
}};

// The coin emission rate of each particle level from 1 to 8.
constexpr std::array<float, 9> kCoinRates = {0, 15, 20, 20, 30, 35, 40, 45, 50};

}  // namespace

void ResultScreenNew2::Start() {
    // The key skips the climb or closes the screen, as a tap does.
    if (GameShell* shell = GameShell::current)
        shell->Back().AddOverlay(
            BackPriority::ResultScreen, "big-win screen", [this] { return IsShown(); }, [this] { OnClick(); });
    ResetAnimations();
    ShowHint(false);
    // Scale 0 is the starting point of the pop-in: ResultAnimCommon only tweens the scale to 1
    // from wherever it stands.
    if (winValueTxts) {
        winValueTxts->SetLocalScale({0, 0, 0});
        winValueTxts->SetActive(false);
    }
}

bool ResultScreenNew2::IsShown() const {
    return c && c->GetCanvas() && c->GetCanvas()->Enabled();
}

// Worked in 64 bits so that extreme inputs cannot overflow before the clamp. With ten prizes, win
// level 6 gives 10 - 1 - 6 = step 3. With no prizes the result is negative and becomes step 0;
// with twelve, win level 0 gives 11 and becomes 9.
int32_t ResultScreenNew2::StepForWinLevel(int32_t prizeCount, int32_t winLevel) {
    // A win level outside the table would name a step without an animation; the catalogue refuses such tickets,
    // and the step is kept in range all the same.
    const int64_t step = int64_t{prizeCount} - 1 - winLevel;
    return static_cast<int32_t>(std::clamp<int64_t>(step, 0, kTopStep));
}

// Steps above the skipped one move down by one: with IDtoSkip 3, step 3 gives 3, step 4 gives -1,
// step 5 gives 4 and step 9 gives 8. A step past the end of the list also gives -1, so the result
// is either -1 or a valid index.
int32_t ResultScreenNew2::AnimationForStep(int32_t step) const {
    if (step < 0 || step == IDtoSkip + 1) return -1;
    const int32_t a = step <= IDtoSkip ? step : step - 1;
    return a < static_cast<int32_t>(resultAnimations.size()) ? a : -1;
}

// The row is tested first, so row 6 wins whatever the ratio. Otherwise the ratio of prize to bet
// picks the step, with inclusive upper bounds: 500 on a bet of 50 is 10 and gives step 3, while
// 1500 is 30 and gives step 6. A zero bet makes the ratio infinite, or NaN for a zero prize, and
// both fail every comparison and reach the last return.
int32_t ResultScreenNew2::PyramidStep(uint64_t winPrice, uint64_t bet, int32_t level) {
    if (level == 6) return kTopStep;
    const float r = static_cast<float>(winPrice) / static_cast<float>(bet);
    if (r <= 2) return 1;
    if (r <= 4) return 2;
    if (r <= 10) return 3;
    if (r <= 25) return 4;
    if (r <= 50) return 6;
    if (r <= 200) return 7;
    if (r <= 300) return 8;
    // More than 300 times the bet below the top row (or no bet at all): the top step.
    return kTopStep;
}

void ResultScreenNew2::Open(bool stopFirst, uint64_t winPrice) {
    if (stopFirst) StopAllCoroutinesAnim();
    if (c) c->AddCanvas().SetEnabled(true);
    if (fadeBG) {
        // A fade-out still running from a close just before would otherwise go on and disable the
        // canvas enabled above.
        Tweens::KillTweensOf(*fadeBG);
        fadeBG->SetColor(fadeBG->Color().WithAlpha(0));
        Tweens::FadeColor(*fadeBG, 0.5f, 0.35f);
    }
    if (rays) {
        Tweens::KillTweensOf(*rays);
        rays->SetLocalEulerAngles({});
        // Each relative loop adds another 30 degrees in one second, so the rays turn without a
        // jump and complete a circle in 12 s. The loop has no end; closing the screen kills it.
        Tweens::RotateLocal(*rays, {0, 0, -30}, 1.0f, RotateMode::FastBeyond360)
            .SetRelative()
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
    }
    // Stays blocked until RunStep reaches a step that is not the last, or until CountEnded.
    GameShell::SetBlockUI(true);
    // The score is signed: the cap comes before the cast, since a larger prize would turn
    // negative.
    SocialCenter::ReportScore(static_cast<int64_t>(std::min<uint64_t>(winPrice, std::numeric_limits<int64_t>::max())));
}

// Taps are enabled last because a skip reads prize_ and lastStep_, which ResultAnimCommon sets.
// The sounds wait for startDelay, the same moment at which the first step appears.
void ResultScreenNew2::BeginClimb(int32_t s, int32_t e, uint64_t prize, const TicketData* definition,
                                  std::function<void()> startSounds) {
    Delay::Execute(*this, std::move(startSounds), startDelay);
    ResultAnimCommon(s, e, prize, definition, false);
    clickable_ = true;
}

void ResultScreenNew2::PrepareToShow() {
    if (c) Engine::Get().UI().PrepareDrawings(*c);
}

void ResultScreenNew2::ShowResultTickets(uint64_t winPrice, int32_t winLevelEnd, int32_t winLevelStart) {
    Open(true, winPrice);
    Delay::Execute(
        *this,
        [this, winPrice, winLevelEnd, winLevelStart] {
            // The selected ticket is read when the delay ends, not when the screen is opened.
            // Without one, the prize count is 0 and the climb is step 0 alone.
            td = SelectedDefinition(ticketsMenu);
            const int32_t prizes = td ? static_cast<int32_t>(td->winPrices.size()) : 0;
            const int32_t e = StepForWinLevel(prizes, winLevelEnd);
            // winLevelStart is already a step, unlike winLevelEnd, which is a prize index. A start
            // above the end is pulled down to it: start 5 with end 3 shows step 3 only.
            const int32_t s = std::clamp(winLevelStart, 0, e);
            const bool special = td && td->ID == 101;
            BeginClimb(s, e, winPrice, td, [special] {
                GameSounds* gs = Sounds();
                if (!gs) return;
                if (special)
                    gs->PlayWinHalloween();
                else
                    gs->PlayStartWinAll();
                gs->PlayWinCounterLoopResult();
            });
        },
        resultDelay);
}

void ResultScreenNew2::ShowResultBingo(uint64_t winPrice, int32_t bingoCount) {
    Open(true, winPrice);
    SocialCenter::BingoBabySteps();
    // A definition left from an earlier ticket would be handed on by a skip and bring that
    // ticket's end sounds into this opening.
    td = nullptr;
    Delay::Execute(
        *this,
        [this, winPrice, bingoCount] {
            BeginClimb(1, std::clamp(bingoCount, 1, kTopStep), winPrice, nullptr, [] {
                if (GameSounds* gs = Sounds()) {
                    gs->PlayWinStart();
                    gs->PlayCoinsLoopResult();
                }
            });
        },
        resultDelay);
}

// The climb starts at step 1, as for Bingo, and PyramidStep never returns less, so the range is
// not empty. No definition is passed, so CountEnded plays no end sounds.
void ResultScreenNew2::ShowResultPyramid(uint64_t winPrice, uint64_t bet, int32_t level) {
    Open(false, winPrice);
    td = nullptr;
    Delay::Execute(
        *this,
        [this, winPrice, bet, level] {
            BeginClimb(1, PyramidStep(winPrice, bet, level), winPrice, nullptr, [] {
                if (GameSounds* gs = Sounds()) {
                    gs->PlayPyramidWinStart();
                    gs->PlayCoinsLoopResult();
                }
            });
        },
        resultDelay);
}

// Serves both the full climb and the skip, which passes the same step as start and end. The
// definition is held as a plain pointer until the count ends, so it must live that long.
void ResultScreenNew2::ResultAnimCommon(int32_t s, int32_t e, uint64_t prize, const TicketData* definition,
                                        bool skipCount) {
    prize_ = prize;
    lastStep_ = e;
    if (winValueTxts) {
        winValueTxts->SetActive(true);
        // Also drops the shrink that HideResult may still be running, whose completion would
        // switch the label off again.
        Tweens::KillTweensOf(*winValueTxts);
        Tweens::Scale(*winValueTxts, 1, 0.5f).SetDelay(0.3f).SetEase(Ease::OutBack);
    }
    lastAnim = false;
    ResetAnimations();
    // With the default times, a climb from 1 to 3 runs its steps at 0.35, 2.35 and 4.35 s.
    for (int32_t i = s; i <= e; ++i)
        Delay::Execute(
            *this, [this, i, e] { RunStep(i, e); }, startDelay + singleWinStepDuration * static_cast<float>(i - s));
    // The extra 0.9 s is the time after which RunStep freezes a title, so count and last title
    // settle together: steps 1 to 3 give 0.35 + 4 + 0.9 = 5.25 s. A skip has one step and takes
    // 1.25 s.
    countDuration_ = startDelay + singleWinStepDuration * static_cast<float>(e - s) + 0.9f;
    countUp_.Cancel();
    auto ended = [this, e, definition] { CountEnded(e, definition); };
    // Without a label the count is only a delay, but CountEnded must still run, or the UI could
    // stay blocked and no tap would close the screen.
    if (!winValueTxts) {
        countUp_ = Delay::Execute(*this, ended, countDuration_);
        return;
    }
    countUp_ =
        TextUtils::AnimateValue_SpecialFont(*winValueTxts, prize, countDuration_, ended, skipCount ? prize : 0, true);
}

void ResultScreenNew2::RunStep(int32_t i, int32_t e) {
    // From the first intermediate step on, taps can skip.
    if (i != e) GameShell::SetBlockUI(false);
    const int32_t a = AnimationForStep(i);
    if (a < 0) return;
    SetAnimationActive(a, true);
    // The particle level is the animation index, not the step: step 5 applies level 4 and step 9
    // level 8.
    ParticlesLevel(a);
    Delay::Execute(
        *this, [this, a] { SetAnimationSpeed(a, 0); }, 0.9f);
    // The last step's animation stays on screen, frozen.
    if (i == e) return;
    // Step 3 holds through the slot of step 4, which shows nothing of its own.
    const float hold = i == IDtoSkip && e > IDtoSkip ? singleWinStepDuration + 1.5f : 1.5f;
    // With the default times, step 3 resumes at 2 + 1.5 = 3.5 s when the climb goes on, and is
    // gone at 3.8 s, just before step 5 starts 4 s after it.
    Delay::Execute(
        *this,
        [this, a] {
            SetAnimationSpeed(a, 1);
            Delay::Execute(
                *this, [this, a] { SetAnimationActive(a, false); }, 0.3f);
        },
        hold);
}

void ResultScreenNew2::CountEnded(int32_t e, const TicketData* definition) {
    countUp_ = {};
    lastAnim = true;
    if (GameSounds* gs = Sounds()) {
        gs->StopWinCounterLoopResult();
        gs->PlayResultEndWin_ApplauseLoop();
        gs->PlayCoinsLoopResult();
    }
    GameShell::SetBlockUI(false);
    ShowHint(true);
    // The applause and coin loops above play for any result; the step's own sounds need a
    // definition with a price other than zero.
    if (definition && definition->price.Get() != 0) PlayEndSounds(e);
}

void ResultScreenNew2::PlayEndSounds(int32_t e) {
    GameSounds* gs = Sounds();
    if (!gs) return;
    const EndSounds& sounds = kEndSounds[static_cast<size_t>(std::clamp(e, 0, kTopStep))];
    if (sounds.level) (gs->*sounds.level)();
    (gs->*sounds.fanfare)();
}

// Stopping comes before the restart, since it would cancel the newly scheduled step as well. The
// UI is blocked again until CountEnded, as the single step does not unblock it.
void ResultScreenNew2::OnClickCommonAction(int32_t e) {
    if (lastAnim) return HideAll();
    GameShell::SetBlockUI(true);
    StopAllCoroutinesAnim();
    ResultAnimCommon(e, e, prize_, td, true);
}

void ResultScreenNew2::OnClick() {
    if (clickable_) OnClickCommonAction(lastStep_);
}

void ResultScreenNew2::EventClick(const PointerEventData& /*data*/) {
    OnClick();
}

// Covers the scheduled actions and the count-up; running tweens are left to the callers, which
// kill them per object.
void ResultScreenNew2::StopAllCoroutinesAnim() {
    Engine::Get().GetScheduler().CancelAll(*this);
    countUp_.Cancel();
    countUp_ = {};
}

// HideResult alone leaves pending actions, particles and tap handling as they are. Pending actions
// go first, or a later step could show a title on the closed screen.
void ResultScreenNew2::HideAll() {
    StopAllCoroutinesAnim();
    HideResult();
    ParticlesLevel(-1);
    clickable_ = false;
}

void ResultScreenNew2::HideResult() {
    if (GameSounds* gs = Sounds()) {
        gs->StopCoinsLoopResult();
        gs->PlayResultEndWin_ApplauseLoop_STOP();
        // Closed before the count ended, the counter loop would play on.
        gs->StopWinCounterLoopResult();
    }
    ShowHint(false);
    if (winValueTxts) {
        Label* text = winValueTxts;
        Tweens::KillTweensOf(*text);
        Tweens::Scale(*text, 0, 0.1f).SetEase(Ease::InBack).OnComplete([text] { text->SetActive(false); });
    }
    ResetAnimations();
    GameShell::SetBlockUI(false);
    // Comes before onComplete, so a sound which that callback starts is not cut off here.
    if (GameSounds* gs = Sounds()) gs->StopAllSoundClips();
    // Cleared before it runs: whatever it starts, it runs once.
    if (auto done = std::exchange(onComplete, nullptr)) done();
    // Runs after the fade, so the canvas stays enabled and IsShown stays true until then. Without
    // a background it runs at once.
    auto closed = [this] {
        if (c) c->AddCanvas().SetEnabled(false);
        if (rays) Tweens::KillTweensOf(*rays);
    };
    if (!fadeBG) return closed();
    Tweens::KillTweensOf(*fadeBG);
    Tweens::FadeColor(*fadeBG, 0, 0.1f).OnComplete(closed);
}

// Rewinds the titles and leaves them switched off. The speed is set back to 1 because RunStep
// leaves the last title frozen at 0, and it would not move in the next climb. Null entries are
// skipped but keep their place in the index.
void ResultScreenNew2::ResetAnimations() {
    for (KeyframeAnimator* anim : resultAnimations) {
        if (!anim) continue;
        Node& n = anim->GetNode();
        n.SetActive(true);
        anim->SetSpeed(1);
        anim->Restart();
        n.SetActive(false);
    }
}

KeyframeAnimator* ResultScreenNew2::AnimationAt(int32_t a) const {
    if (a < 0 || a >= static_cast<int32_t>(resultAnimations.size())) return nullptr;
    return resultAnimations[static_cast<size_t>(a)];
}

void ResultScreenNew2::SetAnimationActive(int32_t a, bool on) {
    if (KeyframeAnimator* anim = AnimationAt(a)) anim->GetNode().SetActive(on);
}

void ResultScreenNew2::SetAnimationSpeed(int32_t a, float speed) {
    if (KeyframeAnimator* anim = AnimationAt(a)) anim->SetSpeed(speed);
}

void ResultScreenNew2::ShowHint(bool on) {
    if (!tapToContinueText) return;
    // The breathing loop never ends by itself, so it is killed before the hint is hidden or
    // started afresh.
    Tweens::KillTweensOf(*tapToContinueText);
    tapToContinueText->SetActive(on);
    if (!on) return;
    // The hint breathes while it waits.
    if (CanvasGroup* g = tapToContinueText->GetCanvasGroup()) g->SetAlpha(1);
    Tweens::Fade(*tapToContinueText, 0.45f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

// Effects build up with the level: 0 has the main sparkles alone, 1 adds coins, 2 the second
// firework and 4 the first. Levels 1 to 8 switch nothing off, so going down among them keeps the
// higher effects; 0 or a negative level clears them.
void ResultScreenNew2::ParticlesLevel(int32_t level) {
    if (level < 0) {
        EffectOff(mainParticles);
        EffectOff(fireworks1);
        EffectOff(fireworks2);
        EffectOff(coinsParticles);
        return;
    }
    EffectOn(mainParticles);
    // Keeps the lookup in kCoinRates within its last index, 8.
    if (level >= 9) return;
    if (level == 0) {
        if (coinsParticles) {
            // A rate ramp still running would raise the emission again after it is set to 0.
            Tweens::KillTweensOf(*coinsParticles);
            coinsParticles->rateOverTime = 0;
        }
        EffectOff(coinsParticles);
        EffectOff(fireworks2);
        EffectOff(fireworks1);
        return;
    }
    if (coinsParticles) {
        EffectOn(coinsParticles);
        ParticleEmitter* p = coinsParticles;
        Tweens::KillTweensOf(*p);
        // Ramps from the current rate, so going from level 1 to 2 moves it from 15 to 20 within
        // 0.25 s instead of jumping.
        Tweens::To(
            *p, [p] { return p->rateOverTime; }, [p](float r) { p->rateOverTime = r; },
            kCoinRates[static_cast<size_t>(level)], 0.25f)
            .SetEase(Ease::Linear);
    }
    if (level >= 2) EffectOn(fireworks2);
    if (level >= 4) EffectOn(fireworks1);
}

}  // namespace quibb

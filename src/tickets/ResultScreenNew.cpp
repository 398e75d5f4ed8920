/*
 * Shows a win as a ladder of steps, each raising the title and counting the sum up to a larger
 * amount. The three ShowResult methods share one path: Place clears the previous showing and
 * blocks the UI, then after resultDelay ShowTexts brings the labels in and RunSteps schedules the
 * steps. A ticket result gets a click action that closes it, while bingo and pyramid results close
 * on a timer. All of them end in HideResult, which undoes the state and calls onComplete. Delayed
 * actions go through Schedule, so that a new showing or a hide can drop those still waiting.
 */
#include "tickets/ResultScreenNew.h"

#include <algorithm>
#include <cmath>

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/TextUtils.h"
#include "platform/base/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Tweens.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

// Null while there is no current GameShell, so callers check the result before playing anything.
GameSounds* Sounds() {
    GameShell* game = GameShell::current;
    return game ? &game->Sounds() : nullptr;
}

// Takes the last step reached. Steps 0 and 1 have no sound of their own here, and neither has
// anything above 9.
void PlayLevelSound(GameSounds& gs, int32_t e) {
    switch (e) {
        case 2:
            gs.PlayResultBigWin();
            break;
        case 3:
            gs.PlayResultSuperWin();
            break;
        case 4:
        case 5:
            gs.PlayResultMegaWin();
            break;
        case 6:
            gs.PlayResultEpicWin();
            break;
        case 7:
            gs.PlayResultUltraWin();
            break;
        case 8:
            gs.PlayResultSupernovaWin();
            break;
        case 9:
            gs.PlayResultJackpot_TicketsOnly();
            break;
        default:
            break;
    }
}

constexpr float kBaseFont = 8;

}  // namespace

// The default covers step 0 as well as anything outside 1 to 9.
std::string ResultScreenNew::GetNameForWinLevel(int32_t step) {
    switch (step) {
        case 1:
            return "WIN";
        case 2:
            return "BIG WIN";
        case 3:
            return "SUPER BIG WIN";
        case 4:
        case 5:
            return "MEGA BIG WIN";
        case 6:
            return "EPIC BIG WIN";
        case 7:
            return "ULTRA BIG WIN";
        case 8:
            return "SUPERNOVA WIN";
        case 9:
            return "JACKPOT";
        default:
            return "CASHBACK";
    }
}

// With min 0 and max 9, w = 0 gives 8 and w = 9 gives 11, the same line RunSteps follows from
// kBaseFont. The range must not be empty, since its width is the divisor.
float ResultScreenNew::FontSizeForLevel(float w, float min, float max) {
    return 3.0f / (max - min) * w + 8.0f;
}

// With min 0 and max 9 this runs from 50 to 200, matching the emission rates RunSteps sets.
float ResultScreenNew::ParticlesCountForLevel(float w, float min, float max) {
    return 150.0f / (max - min) * w + 50.0f;
}

// Step i of e gets its share of the prize, rounded to whole percents: for 1000, step 1 of 3 gives
// 330, and step 1 of 8 gives 120 because 12.5 goes to the even 12. The last step has share 1. The
// check on e avoids a division by zero.
uint64_t ResultScreenNew::MiniGameStepAmount(uint64_t winPrice, int32_t i, int32_t e) {
    if (e <= 0) return 0;
    const float share = static_cast<float>(i) / static_cast<float>(e);
    // To the nearest hundredth, a half to the even hundredth.
    const float rounded = std::nearbyint(share * 100.0f) / 100.0f;
    return static_cast<uint64_t>(static_cast<float>(winPrice) * rounded);
}

// No bingo still gives one step, and 12 bingos stop at step 9, the last one with a name.
int32_t ResultScreenNew::BingoLastStep(int32_t bingoCount) {
    return std::clamp(bingoCount, 1, 9);
}

// Keeps the handle so that CancelScheduled can reach the action; handles of finished actions stay
// in the list until then.
void ResultScreenNew::Schedule(std::function<void()> action, float seconds) {
    scheduled_.push_back(Delay::Execute(*this, std::move(action), seconds));
}

// The running count is cancelled separately, because each step replaces it and it is not in
// scheduled_.
void ResultScreenNew::CancelScheduled() {
    for (const TaskHandle& h : scheduled_) h.Cancel();
    scheduled_.clear();
    count_.Cancel();
}

void ResultScreenNew::SetFontSizes(float size) {
    if (winSum) winSum->SetFontSize(size * kUnit);
    if (winName) winName->SetFontSize(size * kUnit);
}

// First stage of a showing: only the start content is visible, and clicks do nothing until an
// action is set again. The UI stays blocked until HideResult, or for tickets until the last count
// ends. Only x and y of the two positions are used.
void ResultScreenNew::Place(Vec3 content, Vec3 start) {
    CancelScheduled();
    open_ = true;
    OnClick = nullptr;
    if (resultScreenContentGO) {
        resultScreenContentGO->SetAnchoredPosition({content.x * kPositionUnit, content.y * kPositionUnit});
        resultScreenContentGO->SetActive(false);
    }
    if (resultScreenStartContentGO) {
        resultScreenStartContentGO->SetAnchoredPosition({start.x * kPositionUnit, start.y * kPositionUnit});
        resultScreenStartContentGO->SetActive(true);
    }
    if (tapToContinueText) tapToContinueText->SetActive(false);
    GameShell::SetBlockUI(true);
}

// Resets both labels to a sum of 0, the base font and zero scale, then pops them in. The colour
// fades from whatever the label has now, which HideResult takes back to white.
void ResultScreenNew::ShowTexts(const std::string& name, float colourDelay) {
    if (resultScreenContentGO) resultScreenContentGO->SetActive(true);
    if (winSum) winSum->SetText("0");
    if (winName) winName->SetText(name);
    SetFontSizes(kBaseFont);
    if (coinParticles) {
        coinParticles->rateOverTime = 50;
        coinParticles->GetNode().SetActive(true);
        coinParticles->Play();
    }
    for (Label* l : {winSum, winName}) {
        if (!l) continue;
        // A hide just before may have left its 0.2 s shrink and colour tweens running, and they
        // would work against the ones started here.
        Tweens::KillTweensOf(*l);
        l->SetLocalScale({0, 0, 0});
        Tweens::Scale(*l, 1, introAnimTime).SetDelay(startDelayTextSizeColor).SetEase(Ease::OutBack);
        Label* label = l;
        Tweens::To(
            *l, [label] { return label->Color(); }, [label](Color v) { label->SetColor(v); }, secondWinColor,
            introAnimTime)
            .SetDelay(colourDelay);
    }
}

// Schedules every step up front, one singleWinStepDuration apart, starting at startDelay. The
// functions are captured by value because the caller's arguments are gone when the steps run. If
// first is above e, nothing is scheduled and onLastCount is not called.
void ResultScreenNew::RunSteps(int32_t first, int32_t e, const std::function<uint64_t(int32_t)>& amountOf,
                               const std::function<std::string(int32_t)>& nameOf, std::function<void()> onLastCount) {
    for (int32_t i = first; i <= e; ++i) {
        Schedule(
            [this, i, first, e, amountOf, nameOf, onLastCount] {
                if (winName) winName->SetText(nameOf(i));
                if (winSum) {
                    std::function<void()> ended;
                    // Only the last step passes onLastCount on, as the end of its count, so it
                    // also needs winSum to be set.
                    if (i == e) ended = onLastCount;
                    // Stops the previous step's count, so that two counts do not write to the same
                    // label.
                    count_.Cancel();
                    count_ = TextUtils::AnimateValue(*winSum, amountOf(i), 1.59f, ended, true);
                }
                // The first step keeps the base font and rate that ShowTexts set. Later ones grow
                // with i: step 3 gives font 9 and rate 100, step 9 gives 11 and 200.
                if (i == first) return;
                const float size = (kBaseFont + static_cast<float>(i) * 0.33333334f) * kUnit;
                for (Label* l : {winSum, winName}) {
                    if (!l) continue;
                    Label* label = l;
                    Tweens::To(
                        *l, [label] { return label->FontSize(); }, [label](float v) { label->SetFontSize(v); }, size,
                        0.5f)
                        .SetEase(Ease::OutBack);
                }
                if (ParticleEmitter* p = coinParticles) {
                    // This tween belongs to the screen itself rather than to a label, which is why
                    // HideResult also kills the tweens of *this.
                    Tweens::To(
                        *this, [p] { return p->rateOverTime; }, [p](float v) { p->rateOverTime = v; },
                        50.0f + static_cast<float>(i) * 16.666666f, 0.5f)
                        .SetEase(Ease::Linear);
                }
            },
            startDelay + singleWinStepDuration * static_cast<float>(i - first));
    }
}

// The amounts come from the selected ticket's prize list, not from winPrice. The ticket is looked
// up after resultDelay, so the one selected at that moment counts.
void ResultScreenNew::ShowResultTickets(uint64_t winPrice, int32_t winLevelEnd, int32_t winLevelStart) {
    Place({0.22f, -3.26f, -4}, {0.22f, 0.79f, -5});
    if (c) c->AddCanvas().SetEnabled(true);
    (void)winPrice;
    Schedule(
        [this, winLevelEnd, winLevelStart] {
            const Ticket* t = ticketsMenu ? ticketsMenu->SelectedTicket() : nullptr;
            const TicketData* td = t ? t->ticketData : nullptr;
            // Closing here matters because Place has already blocked the UI, and no step would
            // follow to release it.
            if (!td || td->winPrices.empty()) {
                Log::Warning("ResultScreenNew: no ticket selected; the result closes");
                HideResult();
                return;
            }
            const int32_t n = static_cast<int32_t>(td->winPrices.size());
            // Steps run opposite to the prize list: with 10 prizes and winLevelEnd 3, e is 6, and
            // step 6 reads index 9 - 6 = 3. A negative winLevelEnd is held at the last step, index
            // 0.
            const int32_t e = std::min(n - 1, n - 1 - winLevelEnd);
            // A start above e is pulled down to e, leaving a single step. The inner max keeps the
            // upper limit from falling below 0, which std::clamp requires.
            const int32_t first = std::clamp(winLevelStart, 0, std::max(0, e));
            const bool free = td->IsFree();
            const int32_t id = td->ID;
            ShowTexts(GetNameForWinLevel(winLevelStart), 1.8f);
            Schedule(
                [id, e] {
                    if (GameSounds* gs = Sounds()) {
                        if (id == 101)
                            gs->PlayWinHalloween();
                        else if (e != 0)
                            gs->PlayWinStart();
                        else
                            gs->PlayWinStartCashback();
                        gs->PlayCoinsLoopResult();
                    }
                },
                startDelay);
            // The steps work on their own copy, so they do not depend on the ticket's data while
            // they run.
            const std::vector<uint64_t> prizes = td->winPrices;
            RunSteps(
                first, e,
                [prizes, n](int32_t i) {
                    const int32_t at = n - 1 - i;
                    return at >= 0 && at < n ? prizes[static_cast<size_t>(at)] : 0;
                },
                [free](int32_t i) { return GetNameForWinLevel(free ? i + 1 : i); },
                [this, free, e] {
                    GameShell::SetBlockUI(false);
                    if (tapToContinueText) tapToContinueText->SetActive(true);
                    if (GameSounds* gs = Sounds()) {
                        gs->StopCoinsLoopResult();
                        if (!free) PlayLevelSound(*gs, e);
                        gs->PlayWinEnd();
                    }
                });
            // Set as soon as the content appears, so a click that arrives during the count closes
            // the screen early, and HideResult drops the remaining steps.
            OnClick = [this] { HideResult(); };
        },
        resultDelay);
}

// Splits the prize over one step per bingo: 900 with 3 bingos counts to 297, 603 and then 900. No
// click action is set, so the closing comes from the timer.
void ResultScreenNew::ShowResultBingo(uint64_t winPrice, int32_t bingoCount) {
    Place({0.22f, -0.54f, -4}, {0.22f, 3.51f, -5});
    Schedule(
        [this, winPrice, bingoCount] {
            const int32_t e = BingoLastStep(bingoCount);
            ShowTexts(GetNameForWinLevel(1), 0.25f);
            Schedule(
                [] {
                    if (GameSounds* gs = Sounds()) {
                        gs->PlayWinStart();
                        gs->PlayCoinsLoopResult();
                    }
                },
                startDelay);
            RunSteps(
                1, e, [winPrice, e](int32_t i) { return MiniGameStepAmount(winPrice, i, e); },
                [](int32_t i) { return GetNameForWinLevel(i); },
                [e] {
                    if (GameSounds* gs = Sounds()) {
                        gs->StopCoinsLoopResult();
                        PlayLevelSound(*gs, e);
                        gs->PlayWinEnd();
                    }
                });
            // Timed from the same moment as the steps, so the delay grows with e. The last step
            // starts at startDelay plus e - 1 step durations, which leaves it one more duration
            // and 4 s, less startDelay.
            Schedule(
                [this] {
                    if (GameSounds* gs = Sounds()) gs->StopCoinsLoopResult();
                    HideResult();
                },
                singleWinStepDuration * static_cast<float>(e) + 4);
        },
        resultDelay);
}

void ResultScreenNew::ShowResultPyramid(uint64_t winPrice, uint64_t bet, int32_t level) {
    Place({0.22f, -0.54f, -4}, {0.22f, 3.51f, -5});
    Schedule(
        [this, winPrice, bet, level] {
            // Level 6, the top row, goes straight to step 9 with the jackpot name and sound; for
            // lower levels the step comes from the prize, the bet and the level.
            const int32_t e = level == 6 ? 9 : ResultScreenNew2::PyramidStep(winPrice, bet, level);
            ShowTexts(GetNameForWinLevel(1), 1.8f);
            Schedule(
                [] {
                    if (GameSounds* gs = Sounds()) {
                        gs->PlayPyramidWinStart();
                        gs->PlayCoinsLoopResult();
                    }
                },
                startDelay);
            RunSteps(
                1, e, [winPrice, e](int32_t i) { return MiniGameStepAmount(winPrice, i, e); },
                [](int32_t i) { return GetNameForWinLevel(i); },
                [e] {
                    if (GameSounds* gs = Sounds()) {
                        gs->StopCoinsLoopResult();
                        PlayLevelSound(*gs, e);
                        gs->PlayWinEnd();
                    }
                });
            Schedule(
                [this] {
                    if (GameSounds* gs = Sounds()) gs->StopCoinsLoopResult();
                    HideResult();
                },
                singleWinStepDuration * static_cast<float>(e) + 4);
        },
        resultDelay);
}

void ResultScreenNew::HideResult() {
    // Steps still to come would reopen the content or lift a block that is no longer this screen's.
    CancelScheduled();
    open_ = false;
    OnClick = nullptr;
    if (tapToContinueText) tapToContinueText->SetActive(false);
    if (resultScreenContentGO) resultScreenContentGO->SetActive(false);
    if (resultScreenStartContentGO) resultScreenStartContentGO->SetActive(false);
    GameShell::SetBlockUI(false);
    for (Label* l : {winSum, winName}) {
        if (!l) continue;
        // The pop-in may still be running, and it would compete with the shrink started next.
        Tweens::KillTweensOf(*l);
        Label* label = l;
        Tweens::Scale(*l, 0, 0.2f);
        Tweens::To(
            *l, [label] { return label->Color(); }, [label](Color v) { label->SetColor(v); }, Color::White(), 0.2f);
    }
    Tweens::KillTweensOf(*this);
    if (coinParticles) {
        coinParticles->Stop();
        coinParticles->GetNode().SetActive(false);
    }
    if (GameSounds* gs = Sounds()) {
        gs->StopCoinsLoopResult();
        gs->StopAllSoundClips();
    }
    // The callback is moved out and cleared before it runs, so it fires once, and one that sets a
    // new onComplete does not have it wiped.
    if (onComplete) {
        auto done = std::move(onComplete);
        onComplete = nullptr;
        done();
    }
    if (c)
        if (Canvas* canvas = c->GetCanvas()) canvas->SetEnabled(false);
}

void ResultScreenNew::EventClick(const PointerEventData&) {
    Log::Info("ASDF");
    if (OnClick) {
        // The action is moved out first because HideResult clears OnClick, which would otherwise
        // destroy the function while it runs. It also makes each action good for one click.
        auto action = std::move(OnClick);
        OnClick = nullptr;
        action();
    }
}

}  // namespace quibb

/*
 * Plays the result sequence from a table of time marks instead of step-by-step state.
 * AnimateResult resets the figures and has Plan lay out the marks; Update then adds time, and
 * Apply works out every visible value afresh from the elapsed time. A long frame therefore lands
 * on the right figures, even if it skips whole steps.
 */
#include "minigames/common/ResultPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Ease.h"

namespace quibb {

namespace {

// Progress 0..1 of a step that starts at `start` and lasts `length`; 0 before it, 1 after it.
float Progress(float t, float start, float length) {
    // A negative start is a mark that Plan left unset, so the step stays at 0 for the whole
    // sequence.
    if (start < 0 || t < start) return 0;
    if (length <= 0) return 1;
    return std::min(1.0f, (t - start) / length);
}

template <typename T>
T CountedValue(T target, float p) {
    // The exact target is returned at the end, because the trip through double could change a very
    // large coin count.
    if (p >= 1) return target;
    return static_cast<T>(std::floor(static_cast<double>(target) * static_cast<double>(p)));
}

std::string Figure(const char* prefix, uint64_t value, const char* suffix) {
    std::string text(prefix);
    text.append(std::to_string(value));
    text.append(suffix);
    return text;
}

}  // namespace

PyramidBingResultUI::Marks PyramidBingResultUI::Plan(int32_t cases, int32_t xp, uint64_t coins, float delay) {
    Marks m;
    // For 2 chests, 50 XP, 100 coins and no delay: chests fade at 0.6 and count at 0.9, XP starts
    // at 1.1, the ribbon at 1.9, the coins at 2.4, retry comes at 2.9 and completion at 3.45. With
    // nothing won, retry comes at 0.9.
    float t = std::max(0.0f, delay) + 0.3f + 0.3f;
    if (cases > 0) {
        m.caseFade = t;
        t += 0.3f;
        m.caseCount = t;
        t += kCaseCount;
    }
    if (xp > 0) {
        m.xpFade = t;
        m.xpCount = t;
        t += kXpCount + 0.3f;
    } else {
        t += 0.3f;
    }
    if (coins > 0) {
        t += 0.25f;
        m.ribbon = t;
        t += 0.5f;
        m.winCount = t;
        t += kWinCount;
    } else {
        m.nothing = t;
    }
    m.retry = t;
    m.complete = t + 0.55f;
    return m;
}

void PyramidBingResultUI::ResetUI() {
    running_ = false;
    onComplete_ = nullptr;
    retryInteractable = false;
    caseText.assign(1, '0');
    xpText.assign(1, '0');
    winText = Figure("+", 0, kCoinSuffix);
    ribbonY = kRibbonHiddenY;
    winTextY = kWinTextHiddenY;
    caseBorderAlpha = 0;
    xpBorderAlpha = 0;
}

void PyramidBingResultUI::AnimateResult(int32_t casesVal, int32_t xpVal, uint64_t coinsVal,
                                        std::function<void()> onComplete, float delay) {
    ResetUI();
    cases_ = casesVal;
    xp_ = xpVal;
    coins_ = coinsVal;
    onComplete_ = std::move(onComplete);
    m_ = Plan(casesVal, xpVal, coinsVal, delay);
    titleTerm = coinsVal > 0 ? "YourWin" : "Nothing";
    starsShown = coinsVal == 0;
    t_ = 0;
    nothingPlayed_ = false;
    running_ = true;
    Apply();
}

void PyramidBingResultUI::Update(float dt) {
    if (!running_) return;
    t_ += dt;
    Apply();
}

void PyramidBingResultUI::Apply() {
    caseBorderAlpha = Progress(t_, m_.caseFade, kFade);
    if (m_.caseCount >= 0 && t_ >= m_.caseCount)
        caseText = std::to_string(CountedValue(cases_, Progress(t_, m_.caseCount, kCaseCount)));
    xpBorderAlpha = Progress(t_, m_.xpFade, kFade);
    if (m_.xpCount >= 0 && t_ >= m_.xpCount)
        xpText = Figure("+", static_cast<uint64_t>(CountedValue(xp_, Progress(t_, m_.xpCount, kXpCount))), "");
    if (m_.ribbon >= 0 && t_ >= m_.ribbon) {
        const float e = EaseValue(Ease::OutBack, Progress(t_, m_.ribbon, kRibbonMove));
        ribbonY = kRibbonHiddenY + (kRibbonShownY - kRibbonHiddenY) * e;
        winTextY = kWinTextHiddenY + (kWinTextShownY - kWinTextHiddenY) * e;
    }
    if (m_.winCount >= 0 && t_ >= m_.winCount)
        winText = Figure("+", CountedValue(coins_, Progress(t_, m_.winCount, kWinCount)), kCoinSuffix);
    // The flag is needed because Apply passes this mark again on each later frame.
    if (m_.nothing >= 0 && t_ >= m_.nothing && !nothingPlayed_) {
        nothingPlayed_ = true;
        if (onNothingWon) onNothingWon();
    }
    if (t_ >= m_.retry) retryInteractable = true;
    if (t_ >= m_.complete) {
        running_ = false;
        // The callback is moved out and running_ cleared first, so the completion may itself start
        // a new sequence without it being wiped here.
        auto done = std::move(onComplete_);
        onComplete_ = nullptr;
        if (done) done();
    }
}

}  // namespace quibb

// The counting and countdown animations of number texts.
#include <charconv>
#include <cmath>
#include <memory>

#include "core/TextUtils.h"
#include "core/TimeUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"

namespace quibb {

namespace {

// Frames in `time` at the current frame's length; a frame of no length (between frames) counts as 1/60 s.
int StepsFor(float time) {
    float dt = Engine::Get().GetTime().deltaTime;
    if (!(dt > 0)) dt = 1.0f / 60;
    const float steps = time / dt;
    return steps > 0 && std::isfinite(steps) ? static_cast<int>(std::min(steps, 1.0e6f)) : 0;
}

// The number a label shows: its prefix and suffix removed when present, separators dropped; 0 when the rest is
// not a number.
int64_t ShownNumber(const std::string& shown, const std::string& prefix, const std::string& suffix) {
    std::string_view s = shown;
    if (!prefix.empty() && s.substr(0, prefix.size()) == prefix) s.remove_prefix(prefix.size());
    if (!suffix.empty() && s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix)
        s.remove_suffix(suffix.size());
    std::string digits;
    for (char c : s)
        if (c != ',') digits.push_back(c);
    int64_t v = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return ec == std::errc() && p == digits.data() + digits.size() && !digits.empty() ? v : 0;
}

struct CountState {
    // The frame the count started in: its first step was shown then, so the next waits for the next frame.
    int64_t startFrame = 0;
    int steps = 0;
    int done = 0;
    float current = 0;
    float delta = 0;
};

// One count: `show` writes a step's value, `showExact` the final text; onUpdate runs after each of both.
TaskHandle Count(Label& text, float start, double target, float time, std::function<void(float)> show,
                 std::function<void()> showExact, std::function<void()> onUpdate, std::function<void()> onComplete) {
    auto st = std::make_shared<CountState>();
    st->steps = StepsFor(time);
    st->current = start;
    st->delta = st->steps > 0 ? static_cast<float>((target - start) / st->steps) : 0.0f;
    auto step = [st, show = std::move(show), showExact = std::move(showExact), onUpdate = std::move(onUpdate),
                 onComplete = std::move(onComplete)]() {
        if (st->done < st->steps) {
            show(st->current);
            st->current += st->delta;
            ++st->done;
            if (onUpdate) onUpdate();
            return true;
        }
        showExact();
        if (onUpdate) onUpdate();
        if (onComplete) onComplete();
        return false;
    };
    // The first step shows at once, as the count starts; the rest follow one a frame.
    if (!step()) return {};
    st->startFrame = Engine::Get().GetTime().frameCount;
    return Engine::Get().GetScheduler().EveryFrame(
        text, [st, step]() mutable { return Engine::Get().GetTime().frameCount == st->startFrame ? true : step(); });
}

template <class T>
TaskHandle CountNumber(Label& text, T value, float time, std::function<void()> onComplete, bool currValIsOldVal,
                       std::string prefix, bool formatCoins, std::string suffix) {
    const float start = currValIsOldVal ? static_cast<float>(ShownNumber(text.Text(), prefix, suffix)) : 0.0f;
    auto show = [&text, prefix, suffix, formatCoins](float v) {
        text.SetText(prefix + (formatCoins ? TextUtils::SeparateTousands(v) : std::to_string(static_cast<int64_t>(v))) +
                     suffix);
    };
    auto exact = [&text, prefix, suffix, formatCoins, value] {
        text.SetText(prefix + (formatCoins ? TextUtils::SeparateTousands(value) : std::to_string(value)) + suffix);
    };
    return Count(text, start, static_cast<double>(value), time, show, exact, {}, std::move(onComplete));
}

}  // namespace

TaskHandle TextUtils::AnimateValue(Label& text, uint64_t value, float time, std::function<void()> onComplete,
                                   bool currValIsOldVal, std::string prefix, bool formatCoins, std::string suffix) {
    return CountNumber(text, value, time, std::move(onComplete), currValIsOldVal, std::move(prefix), formatCoins,
                       std::move(suffix));
}

TaskHandle TextUtils::AnimateValue(Label& text, int32_t value, float time, std::function<void()> onComplete,
                                   bool currValIsOldVal, std::string prefix, bool formatCoins, std::string suffix) {
    return CountNumber(text, value, time, std::move(onComplete), currValIsOldVal, std::move(prefix), formatCoins,
                       std::move(suffix));
}

TaskHandle TextUtils::AnimateValue_SpecialFont(Label& text, uint64_t value, float time,
                                               std::function<void()> onComplete, uint64_t startValue, bool,
                                               std::function<void()> onUpdate) {
    auto show = [&text](float v) { text.SetText(SpriteFontNumber(static_cast<uint64_t>(v < 0 ? 0.0f : v))); };
    auto exact = [&text, value] { text.SetText(SpriteFontNumber(value)); };
    return Count(text, static_cast<float>(startValue), static_cast<double>(value), time, show, exact,
                 std::move(onUpdate), std::move(onComplete));
}

TaskHandle TimeUtils::TimerWithText(Label& text, int countDownSeconds, std::function<void()> onComplete,
                                    std::string textPrefix, bool secondsOnly, std::function<void()> onTick) {
    if (!textPrefix.empty()) textPrefix += ' ';
    struct State {
        int left;
        double nextAt;
    };
    Engine& engine = Engine::Get();
    auto st = std::make_shared<State>(State{countDownSeconds, 0});
    auto show = [&text, st, textPrefix, secondsOnly, onTick] {
        const TimeHMS hms = ConvertMillisToStringHMS(int64_t{st->left} * 1000);
        text.SetText(textPrefix + (secondsOnly ? hms.S : hms.ToString()));
        if (onTick) onTick();
        --st->left;
    };
    if (st->left < 0) {
        if (onComplete) onComplete();
        return {};
    }
    show();
    st->nextAt = engine.GetTime().time + 1.0;
    // One task for the whole countdown, so its handle stops it at any second.
    return engine.GetScheduler().EveryFrame(text, [st, show, onComplete] {
        if (Engine::Get().GetTime().time + 1e-5 < st->nextAt) return true;
        if (st->left < 0) {
            if (onComplete) onComplete();
            return false;
        }
        show();
        st->nextAt += 1.0;
        return true;
    });
}

}  // namespace quibb

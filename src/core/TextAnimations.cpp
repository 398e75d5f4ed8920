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

TaskHandle Count(Label& text, double target, float time, std::function<void()> onComplete, bool currValIsOldVal,
                 std::string prefix, bool formatCoins, std::string suffix, std::function<std::string()> exactText) {
    auto st = std::make_shared<CountState>();
    st->steps = StepsFor(time);
    st->current = currValIsOldVal ? static_cast<float>(ShownNumber(text.Text(), prefix, suffix)) : 0.0f;
    st->delta = st->steps > 0 ? static_cast<float>((target - st->current) / st->steps) : 0.0f;
    auto show = [&text, prefix, suffix, formatCoins](float v) {
        const std::string number = formatCoins ? TextUtils::SeparateTousands(v)
                                               : std::to_string(static_cast<int64_t>(v));
        text.SetText(prefix + number + suffix);
    };
    auto step = [st, show, &text, prefix, suffix, exactText, onComplete]() {
        if (st->done < st->steps) {
            show(st->current);
            st->current += st->delta;
            ++st->done;
            return true;
        }
        text.SetText(prefix + exactText() + suffix);
        if (onComplete) onComplete();
        return false;
    };
    // The first step shows at once, as the count starts; the rest follow one a frame.
    if (!step()) return {};
    st->startFrame = Engine::Get().GetTime().frameCount;
    return Engine::Get().GetScheduler().EveryFrame(text, [st, step]() mutable {
        return Engine::Get().GetTime().frameCount == st->startFrame ? true : step();
    });
}

}  // namespace

TaskHandle TextUtils::AnimateValue(Label& text, uint64_t value, float time, std::function<void()> onComplete,
                                   bool currValIsOldVal, std::string prefix, bool formatCoins, std::string suffix) {
    return Count(text, static_cast<double>(value), time, std::move(onComplete), currValIsOldVal, std::move(prefix),
                 formatCoins, std::move(suffix),
                 [value, formatCoins] { return formatCoins ? SeparateTousands(value) : std::to_string(value); });
}

TaskHandle TextUtils::AnimateValue(Label& text, int32_t value, float time, std::function<void()> onComplete,
                                   bool currValIsOldVal, std::string prefix, bool formatCoins, std::string suffix) {
    return Count(text, value, time, std::move(onComplete), currValIsOldVal, std::move(prefix), formatCoins,
                 std::move(suffix),
                 [value, formatCoins] { return formatCoins ? SeparateTousands(value) : std::to_string(value); });
}

TaskHandle TextUtils::AnimateValue_SpecialFont(Label& text, uint64_t value, float time,
                                               std::function<void()> onComplete, uint64_t startValue, bool,
                                               std::function<void()> onUpdate) {
    auto st = std::make_shared<CountState>();
    st->steps = StepsFor(time);
    st->current = static_cast<float>(startValue);
    st->delta = st->steps > 0 ? static_cast<float>((static_cast<double>(value) - st->current) / st->steps) : 0.0f;
    auto step = [st, &text, value, onComplete, onUpdate]() {
        if (st->done < st->steps) {
            const float v = st->current < 0 ? 0.0f : st->current;
            text.SetText(SpriteFontNumber(static_cast<uint64_t>(v)));
            st->current += st->delta;
            ++st->done;
            if (onUpdate) onUpdate();
            return true;
        }
        text.SetText(SpriteFontNumber(value));
        if (onUpdate) onUpdate();
        if (onComplete) onComplete();
        return false;
    };
    if (!step()) return {};
    st->startFrame = Engine::Get().GetTime().frameCount;
    return Engine::Get().GetScheduler().EveryFrame(text, [st, step]() mutable {
        return Engine::Get().GetTime().frameCount == st->startFrame ? true : step();
    });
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

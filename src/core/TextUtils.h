#pragma once
// Number texts: thousands separators, short prices ("25K", "2.50M"), digits as inline sprite tags, and counting
// animations of a number shown in a label.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Scheduler.h"
#include "platform/store/Obscured.h"

namespace quibb {

class Label;

class TextUtils {
public:
    // "N0": no decimals, groups of three digits separated by ",", whatever the system locale.
    static std::string SeparateTousands(int32_t number);
    static std::string SeparateTousands(int64_t number);
    static std::string SeparateTousands(uint64_t number);
    // A float is rounded to a whole number (halves away from zero).
    static std::string SeparateTousands(float number);
    static std::string SeparateTousands(const Obscured<uint64_t>& number) { return SeparateTousands(number.Get()); }

    // Below 1000 the full number; then thousands ("K") or millions ("M"), whole or with two decimals.
    static std::string FormatPriceValue(uint64_t value);
    static std::string FormatPriceValue(int32_t value);
    static std::string FormatPriceValue(const Obscured<uint64_t>& value) { return FormatPriceValue(value.Get()); }

    // The digits as sprite tags of the "numbers" asset, most significant first; empty for 0.
    static std::string SpriteFontNumber(uint64_t number);

    // Counts the label up or down to value over about `time` seconds, one step a frame, then shows the exact value
    // and runs onComplete. With currValIsOldVal the count starts from the number the label shows (its prefix,
    // suffix and separators removed; 0 when the rest is not a number), else from 0. The task lives on the label.
    static TaskHandle AnimateValue(Label& text, uint64_t value, float time, std::function<void()> onComplete = {},
                                   bool currValIsOldVal = false, std::string prefix = "", bool formatCoins = true,
                                   std::string suffix = "");
    static TaskHandle AnimateValue(Label& text, int32_t value, float time, std::function<void()> onComplete = {},
                                   bool currValIsOldVal = false, std::string prefix = "", bool formatCoins = true,
                                   std::string suffix = "");
    // The same with the digits drawn as sprite tags, from startValue; onUpdate runs after every step and once more
    // after the final text, before onComplete.
    static TaskHandle AnimateValue_SpecialFont(Label& text, uint64_t value, float time,
                                               std::function<void()> onComplete, uint64_t startValue,
                                               bool formatCoins = false, std::function<void()> onUpdate = {});
};

}  // namespace quibb

#pragma once
// Number texts: thousands separators, short prices ("25K", "2.50M"), digits as inline sprite tags, and counting
// animations of a number shown in a label.
#include <cstdint>
#include <functional>
#include <string>


namespace quibb {

class Label;
class TaskHandle;

class TextUtils {
public:
    // "N0": no decimals, groups of three digits separated by ",", whatever the system locale.
    static std::string SeparateTousands(int32_t number);
    static std::string SeparateTousands(int64_t number);
    static std::string SeparateTousands(uint64_t number);
    // A float is rounded to a whole number (halves away from zero).
    static std::string SeparateTousands(float number);

    // Below 1000 the full number; then thousands ("K") or millions ("M"), whole or with two decimals.
    static std::string FormatPriceValue(uint64_t value);
    static std::string FormatPriceValue(int32_t value);

    // The digits as sprite tags of the "numbers" asset, most significant first; empty for 0.
    static std::string SpriteFontNumber(uint64_t number);
};

}  // namespace quibb

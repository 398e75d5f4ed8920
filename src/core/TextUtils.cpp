#include "core/TextUtils.h"

#include <cmath>
#include <cstdio>

namespace quibb {

namespace {

std::string Group(std::string digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return negative ? "-" + out : out;
}

// Two decimals, or none when the value is whole. The desktop's number format is fixed to the invariant one (".").
std::string ShortNumber(float a) {
    char buf[64];
    if (a == std::floor(a))
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(a));
    else
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(a));
    return buf;
}

}  // namespace

std::string TextUtils::SeparateTousands(int32_t number) {
    return SeparateTousands(static_cast<int64_t>(number));
}

std::string TextUtils::SeparateTousands(int64_t number) {
    if (number < 0) {
        // Through the unsigned magnitude so that the most negative value has no overflow.
        uint64_t mag = static_cast<uint64_t>(-(number + 1)) + 1;
        return Group(std::to_string(mag), true);
    }
    return Group(std::to_string(number), false);
}

std::string TextUtils::SeparateTousands(uint64_t number) {
    return Group(std::to_string(number), false);
}

std::string TextUtils::SeparateTousands(float number) {
    if (!std::isfinite(number)) return "0";
    double r = std::round(static_cast<double>(number));
    if (r >= 9.2e18) return SeparateTousands(static_cast<uint64_t>(r));
    if (r <= -9.2e18) return SeparateTousands(INT64_MIN);
    return SeparateTousands(static_cast<int64_t>(r));
}

std::string TextUtils::FormatPriceValue(uint64_t value) {
    if (value < 1000) return SeparateTousands(value);
    if (value < 1000000) {
        float a = static_cast<float>(value) / 1000.0f;
        std::string text = ShortNumber(a);
        // 999,995 and above round to "1000.00": such a value reads as millions instead.
        if (std::stod(text) < 1000.0) return text + "K";
    }
    return ShortNumber(static_cast<float>(value) / 1000000.0f) + "M";
}

std::string TextUtils::FormatPriceValue(int32_t value) {
    // A negative price never occurs; show it in full rather than wrapping it to a huge unsigned number.
    if (value < 0) return SeparateTousands(value);
    return FormatPriceValue(static_cast<uint64_t>(value));
}

std::string TextUtils::SpriteFontNumber(uint64_t number) {
    if (number == 0) return "";
    std::string digits = std::to_string(number);
    std::string out;
    out.reserve(digits.size() * 28);
    for (char d : digits) {
        out += "<sprite=\"numbers\" index=";
        out += d;
        out += "/>";
    }
    return out;
}

}  // namespace quibb

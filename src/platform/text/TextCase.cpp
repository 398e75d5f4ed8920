/*
 * Converts UTF-8 to ICU's UTF-16 string, applies a locale-dependent case mapping and converts
 * back, so the result can differ in length from the input.
 */
#include "platform/text/TextCase.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quibb {

namespace {

icu::Locale LocaleOf(std::string_view locale) {
    // The root locale keeps the result independent of the default locale of the device.
    if (locale.empty()) return icu::Locale::getRoot();
    return icu::Locale(std::string(locale).c_str());
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Compares the language part alone, so "tr-TR" counts as well as "tr".
bool IsTurkic(std::string_view locale) {
    std::string lang = icu::Locale(std::string(locale).c_str()).getLanguage();
    return lang == "tr" || lang == "az";
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text, std::string_view locale) {
    icu::UnicodeString s = FromUtf8(text);
    s.toUpper(LocaleOf(locale));
    return ToUtf8(s);
}

std::string TextCase::ToLower(std::string_view text, std::string_view locale) {
    icu::UnicodeString s = FromUtf8(text);
    s.toLower(LocaleOf(locale));
    return ToUtf8(s);
}

std::string TextCase::FoldCase(std::string_view text, std::string_view locale) {
    icu::UnicodeString s = FromUtf8(text);
    s.foldCase(!locale.empty() && IsTurkic(locale) ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    return ToUtf8(s);
}

}  // namespace quibb

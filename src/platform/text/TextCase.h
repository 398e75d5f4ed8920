#pragma once
// Unicode case mapping of UTF-8 text (through ICU), with the rules of a locale: "straße" upper-cases to "STRASSE"
// everywhere, while in Turkish ("tr") "i" becomes "İ" and "I" becomes "ı". An empty locale means the
// language-neutral rules. Invalid UTF-8 comes out with U+FFFD in place of the bad bytes.
#include <string>
#include <string_view>

namespace quibb {

class TextCase {
public:
    static std::string ToUpper(std::string_view text, std::string_view locale = {});
    static std::string ToLower(std::string_view text, std::string_view locale = {});
    // Case folding, for comparing texts without regard to case; Turkish and Azeri fold the dotted and dotless i
    // their own way.
    static std::string FoldCase(std::string_view text, std::string_view locale = {});
};

}  // namespace quibb

/*
 * Rewrites the node's label once, at Start, with separators when its whole text is an integer that
 * fits 32 bits; other text stays as it is.
 */
#include "core/TextPriceFormatAuto.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "core/TextUtils.h"
#include "platform/engine/Label.h"

namespace quibb {

std::optional<std::string> TextPriceFormatAuto::Formatted(std::string_view text) {
    std::string digits;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) digits += ch;
    std::string_view rest = digits;
    // from_chars accepts a minus sign but no plus.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The end check refuses "12.50", where parsing stops at the dot.
    if (rest.empty() || ec != std::errc() || ptr != rest.data() + rest.size()) return std::nullopt;
    return TextUtils::SeparateTousands(value);
}

void TextPriceFormatAuto::Start() {
    auto* label = dynamic_cast<Label*>(&GetNode());
    if (!label) return;
    if (auto text = Formatted(label->Text())) label->SetText(*text);
}

}  // namespace quibb

#pragma once
// On a label whose scene text is a whole number: when it starts, the number is shown with thousands separators
// ("2500" shows "2,500"). Blanks in the text are ignored; a text that is not a 32-bit whole number stays as it is.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Node.h"

namespace quibb {

class TextPriceFormatAuto : public Behaviour {
public:
    void Start() override;
    // The formatted text, or nothing when the text (without its blanks) is not a 32-bit whole number.
    static std::optional<std::string> Formatted(std::string_view text);
};

}  // namespace quibb

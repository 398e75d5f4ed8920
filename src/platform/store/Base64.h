#pragma once
// Standard base64 (RFC 4648, with padding) for the text column of the preference store. Decoding is strict: any
// character outside the alphabet, a missing or misplaced pad, or non-zero leftover bits is rejected.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quibb {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace quibb

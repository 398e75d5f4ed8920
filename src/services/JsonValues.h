#pragma once
// Reading JSON that comes from outside the game (files, the remote config): a text is parsed only when it is nested
// no deeper than its reader allows, and a number is taken only when it fits.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/JsonDepth.h"

namespace quibb {

// The object a JSON text holds; nullopt when the text is nested deeper than maxDepth, is not JSON or holds no object.
inline std::optional<nlohmann::json> ParseJsonObject(std::string_view text, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    return j;
}

// The value as a 32-bit integer; nullopt when it is not an integer or does not fit.
inline std::optional<int32_t> AsInt32(const nlohmann::json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    const int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(n);
}

}  // namespace quibb

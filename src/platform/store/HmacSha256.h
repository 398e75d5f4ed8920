#pragma once
// HMAC-SHA-256 (RFC 2104), incremental, so a message made of several parts needs no concatenation.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/store/Sha256.h"

namespace quibb {

class HmacSha256 {
public:
    explicit HmacSha256(std::span<const std::uint8_t> key);
    void Update(std::span<const std::uint8_t> bytes) { inner_.Update(bytes); }
    void Update(std::string_view text) { inner_.Update(text); }
    Sha256::Digest Final();

    static Sha256::Digest Compute(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
    static Sha256::Digest Compute(std::span<const std::uint8_t> key, std::string_view message);

private:
    Sha256 inner_;
    std::array<std::uint8_t, Sha256::BlockSize> outerPad_{};
};

}  // namespace quibb

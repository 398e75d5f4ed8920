/*
 * Computes a keyed SHA-256 tag with two nested hashes. The constructor starts the inner hash with
 * one block of key material, Update adds the message, and Final hashes the outer block followed by
 * the inner digest; both Compute overloads run these steps in one call.
 */
#include "platform/store/HmacSha256.h"

#include <algorithm>

namespace quibb {

HmacSha256::HmacSha256(std::span<const std::uint8_t> key) {
    std::array<std::uint8_t, Sha256::BlockSize> block{};
    // A key longer than a block is replaced by its digest; the zeros of block fill whatever a
    // shorter key leaves.
    if (key.size() > Sha256::BlockSize) {
        Sha256::Digest d = Sha256::Hash(key);
        std::copy(d.begin(), d.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, Sha256::BlockSize> innerPad;
    for (std::size_t i = 0; i < block.size(); ++i) {
        innerPad[i] = block[i] ^ 0x36;
        outerPad_[i] = block[i] ^ 0x5c;
    }
    inner_.Update(innerPad);
}

Sha256::Digest HmacSha256::Final() {
    Sha256::Digest innerDigest = inner_.Final();
    Sha256 outer;
    outer.Update(outerPad_);
    outer.Update(innerDigest);
    return outer.Final();
}

Sha256::Digest HmacSha256::Compute(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    HmacSha256 h(key);
    h.Update(message);
    return h.Final();
}

Sha256::Digest HmacSha256::Compute(std::span<const std::uint8_t> key, std::string_view message) {
    HmacSha256 h(key);
    h.Update(message);
    return h.Final();
}

}  // namespace quibb

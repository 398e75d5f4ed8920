#pragma once
// SHA-256 (FIPS 180-4), incremental. Used by the obscured store's message authentication; small enough to keep
// here instead of pulling in a crypto library.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quibb {

class Sha256 {
public:
    static constexpr std::size_t DigestSize = 32;
    static constexpr std::size_t BlockSize = 64;
    using Digest = std::array<std::uint8_t, DigestSize>;

    Sha256();
    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view text);
    // Finishes the hash; the object must not be updated afterwards.
    Digest Final();

    static Digest Hash(std::span<const std::uint8_t> bytes);
    static Digest Hash(std::string_view text);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, BlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace quibb

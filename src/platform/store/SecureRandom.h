#pragma once
// Bytes from the operating system's cryptographic random source, for per-install secrets and per-write nonces.
#include <cstdint>
#include <span>

namespace quibb {

class SecureRandom {
public:
    // Fills the buffer; falls back to std::random_device when the system call is unavailable.
    static void Fill(std::span<std::uint8_t> out);
};

}  // namespace quibb

/*
 * Computes the checksum one byte at a time, using a table that holds the result of eight bit steps
 * for each byte value.
 */
#include "core/Crc32.h"

namespace quibb {

Crc32::Crc32() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t x = i;
        for (int k = 0; k < 8; ++k) x = (x & 1u) ? (x >> 1) ^ s_generator : x >> 1;
        m_checksumTable[i] = x;
    }
}

uint32_t Crc32::Get(std::span<const uint8_t> bytes) const {
    uint32_t reg = 0xFFFFFFFFu;
    for (uint8_t b : bytes) reg = m_checksumTable[(reg ^ b) & 0xFFu] ^ (reg >> 8);
    return ~reg;
}

}  // namespace quibb

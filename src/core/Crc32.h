#pragma once
// CRC-32 (reflected polynomial 0xEDB88320, all-ones start, final inversion; the zlib and Ethernet CRC), used for
// the code printed on a ticket. The app object owns the one shared instance.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quibb {

class Crc32 {
public:
    static constexpr uint32_t s_generator = 0xEDB88320u;

    Crc32();
    uint32_t Get(std::span<const uint8_t> bytes) const;
    uint32_t Get(std::string_view text) const {
        return Get(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

private:
    std::array<uint32_t, 256> m_checksumTable{};
};

}  // namespace quibb

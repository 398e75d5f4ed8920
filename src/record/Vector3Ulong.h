#pragma once
// Three unsigned 64-bit values, used by ticket grid generation.
#include <cstdint>

namespace quibb {

struct Vector3Ulong {
    uint64_t x = 0, y = 0, z = 0;

    Vector3Ulong() = default;
    Vector3Ulong(uint64_t x_, uint64_t y_) : x(x_), y(y_), z(1) {}
    // Ints are widened with their sign, as the ticket code expects.
    Vector3Ulong(int32_t x_, int32_t y_, uint64_t z_)
        : x(static_cast<uint64_t>(static_cast<int64_t>(x_))),
          y(static_cast<uint64_t>(static_cast<int64_t>(y_))),
          z(z_) {}
    bool operator==(const Vector3Ulong&) const = default;
};

}  // namespace quibb

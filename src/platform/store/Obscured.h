#pragma once
// A number kept encoded in memory so that a memory scanner searching for the player's coin count or level does not
// find it, and so that an edit of the encoded bytes is noticed. The value is XORed with a key drawn once per process
// from a random device; a second, independently keyed check value is verified on every read, and a mismatch is
// logged (once per edit) as memory tampering. Reads and writes look like a plain number: Obscured<int32_t> converts
// to and from int32_t, so arithmetic is written as `level = level + 1`.
//
// This is a speed bump against casual cheating tools, not protection against a debugger.
#include <cstdint>
#include <type_traits>

namespace quibb {

namespace obscured_detail {
struct Keys {
    std::uint64_t value;
    std::uint64_t check;
};
// The process's keys, drawn on first use.
const Keys& ProcessKeys();
// A bijective 64-bit mix, so that the check value is not a plain XOR of the encoded one.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}
void ReportTamper(const char* typeName);
}  // namespace obscured_detail

template <typename T>
class Obscured {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint64_t>,
                  "Obscured holds 32-bit signed or 64-bit unsigned integers");

public:
    Obscured() { Set(T{}); }
    Obscured(T value) { Set(value); }  // implicit by design: it stands in for a plain T
    Obscured& operator=(T value) {
        Set(value);
        return *this;
    }
    operator T() const { return Get(); }

    T Get() const {
        const auto& keys = obscured_detail::ProcessKeys();
        std::uint64_t raw = encoded_ ^ keys.value;
        if (obscured_detail::Mix(raw ^ keys.check) != check_) {
            obscured_detail::ReportTamper(std::is_same_v<T, std::int32_t> ? "int32" : "uint64");
            // Seal the edited value so that one edit is reported once, not on every later read.
            check_ = obscured_detail::Mix(raw ^ keys.check);
        }
        return FromRaw(raw);
    }

    void Set(T value) {
        const auto& keys = obscured_detail::ProcessKeys();
        std::uint64_t raw = ToRaw(value);
        encoded_ = raw ^ keys.value;
        check_ = obscured_detail::Mix(raw ^ keys.check);
    }

private:
    static std::uint64_t ToRaw(T value) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return static_cast<std::uint32_t>(value);
        } else {
            return value;
        }
    }
    static T FromRaw(std::uint64_t raw) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        } else {
            return raw;
        }
    }

    std::uint64_t encoded_ = 0;
    mutable std::uint64_t check_ = 0;
};

}  // namespace quibb

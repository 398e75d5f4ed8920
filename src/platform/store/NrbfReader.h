#pragma once
// Reads the MS-NRBF stream of a .NET Dictionary<int, int[]> (as BinaryFormatter writes it, see NrbfWriter.cpp) into
// an IntArrayDictionary. The bytes are treated as hostile: only that one object shape is accepted, every count and
// length is checked against the bytes left, allocations are capped, nothing recurses, and any fault gives a format
// error with a reason instead of an exception or a crash.
//
// Tolerated variants of BinaryFormatter's output: metadata reused through ClassWithId, referenced objects in any
// order, ClassWithMembersAndTypes with a BinaryLibrary in place of the system variants, other assembly versions in
// the type names, ObjectNull for the pair array or for a value (read as an empty array), a pair array member that
// is missing (an empty dictionary) or empty. Reading stops at MessageEnd; bytes after it are ignored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/store/IntArrayDictionary.h"

namespace quibb {

struct NrbfReadResult {
    bool ok = false;
    IntArrayDictionary dictionary;  // when ok
    std::string error;              // when not ok: what was wrong and where
    std::size_t bytesUsed = 0;      // when ok: up to and including MessageEnd
};

class NrbfReader {
public:
    // Caps on what a stream may make us allocate.
    static constexpr std::size_t MaxEntries = 1u << 20;
    static constexpr std::size_t MaxTotalInts = 1u << 20;

    static NrbfReadResult ReadIntArrayDictionary(std::span<const std::uint8_t> bytes);
};

}  // namespace quibb

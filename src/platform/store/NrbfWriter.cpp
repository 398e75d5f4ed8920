// Byte layout written for a dictionary of N entries. Integers are 32-bit little-endian; "str" is a
// LengthPrefixedString (the UTF-8 byte count as a 7-bit varint, then the bytes). mscorlib types need no
// BinaryLibrary record, so every class record is the "system" variant. With
//   M = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
//   D = "System.Collections.Generic.Dictionary`2[[System.Int32, M],[System.Int32[], M]]"
//   C = "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, M]]"
//   P = "System.Collections.Generic.KeyValuePair`2[[System.Int32, M],[System.Int32[], M]]"
// the stream is:
//
//   SerializationHeaderRecord        00 | RootId 1 | HeaderId -1 | MajorVersion 1 | MinorVersion 0
//   SystemClassWithMembersAndTypes   04 | ObjectId 1 | str D
//     (the dictionary)                  | MemberCount 4 (3 when N = 0: no KeyValuePairs)
//                                       | str "Version" | str "Comparer" | str "HashSize" [| str "KeyValuePairs"]
//                                       | BinaryTypeEnum 00 (Primitive) | 03 (SystemClass) | 00 [| 03]
//                                       | 08 (Int32) | str C | 08 [| str P + "[]"]
//                                       | Version: int32 N | Comparer: 09 (MemberReference) 2 | HashSize: int32 H
//                                       [| KeyValuePairs: 09 3]
//   SystemClassWithMembersAndTypes   04 | ObjectId 2 | str C | MemberCount 0
//     (the comparer)
//   only when N > 0:
//   BinaryArray (the pairs)          07 | ObjectId 3 | BinaryArrayTypeEnum 00 (Single) | Rank 1 | Length N
//                                       | BinaryTypeEnum 03 (SystemClass) | str P
//     pair 0 (inline struct):        04 | ObjectId -4 | str P | MemberCount 2 | str "key" | str "value"
//                                       | 00 (Primitive) | 07 (PrimitiveArray) | 08 | 08
//                                       | key: int32 | value: 09 5
//     pair i > 0 (ClassWithId):      01 | ObjectId -(4 + 2i) | MetadataId -4 | key: int32 | value: 09 (5 + 2i)
//   ArraySinglePrimitive, one per pair in the same order:
//                                    0F | ObjectId 5 + 2i | Length L | 08 (Int32) | L x int32
//   MessageEnd                       0B
//
// The ids follow BinaryFormatter's numbering: referenced objects count up from 1 in the order they are met, and an
// inline struct takes the next number negated. Version is N and HashSize the bucket count .NET's Dictionary has
// after N additions (3, 7, 17, 37, 89, ...; 0 for an empty dictionary, which also has no KeyValuePairs): the values
// BinaryFormatter writes for a dictionary filled one entry at a time. Entries go in ascending key order.
#include "platform/store/NrbfWriter.h"

#include <string>
#include <string_view>

namespace quibb {

namespace {

constexpr std::string_view kDictionaryName =
    "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Int32[], mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kPairName =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Int32[], mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The bucket sizes .NET's hash tables grow through.
constexpr std::int32_t kPrimes[] = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369,
};

bool IsPrime(std::int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

std::int32_t GetPrime(std::int64_t min) {
    for (std::int32_t p : kPrimes)
        if (p >= min) return p;
    for (std::int64_t n = min | 1; n < 0x7fffffff; n += 2)
        if (IsPrime(n) && (n - 1) % 101 != 0) return static_cast<std::int32_t>(n);
    return static_cast<std::int32_t>(min);
}

// Buckets after adding `count` entries to an empty Dictionary: it starts at 3 and, whenever it is full, grows to
// the first prime of the table at or above twice its size.
std::int32_t HashSizeFor(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = 3;
    while (static_cast<std::int64_t>(count) > size) size = GetPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

class Out {
public:
    explicit Out(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void I32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            bytes_.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        bytes_.push_back(static_cast<std::uint8_t>(n));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::WriteIntArrayDictionary(const IntArrayDictionary& dictionary) {
    const auto count = static_cast<std::int32_t>(dictionary.size());
    std::size_t ints = 0;
    for (const auto& [key, values] : dictionary) ints += values.size();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1024 + dictionary.size() * 32 + ints * 4);
    Out out(bytes);

    out.U8(0x00);
    out.I32(1);
    out.I32(-1);
    out.I32(1);
    out.I32(0);

    const bool hasPairs = count > 0;
    out.U8(0x04);
    out.I32(1);
    out.Str(kDictionaryName);
    out.I32(hasPairs ? 4 : 3);
    out.Str("Version");
    out.Str("Comparer");
    out.Str("HashSize");
    if (hasPairs) out.Str("KeyValuePairs");
    out.U8(0x00);
    out.U8(0x03);
    out.U8(0x00);
    if (hasPairs) out.U8(0x03);
    out.U8(0x08);
    out.Str(kComparerName);
    out.U8(0x08);
    if (hasPairs) out.Str(std::string(kPairName) + "[]");
    out.I32(count);
    out.U8(0x09);
    out.I32(2);
    out.I32(HashSizeFor(dictionary.size()));
    if (hasPairs) {
        out.U8(0x09);
        out.I32(3);
    }

    out.U8(0x04);
    out.I32(2);
    out.Str(kComparerName);
    out.I32(0);

    if (hasPairs) {
        out.U8(0x07);
        out.I32(3);
        out.U8(0x00);
        out.I32(1);
        out.I32(count);
        out.U8(0x03);
        out.Str(kPairName);
        std::int32_t i = 0;
        for (const auto& [key, values] : dictionary) {
            if (i == 0) {
                out.U8(0x04);
                out.I32(-4);
                out.Str(kPairName);
                out.I32(2);
                out.Str("key");
                out.Str("value");
                out.U8(0x00);
                out.U8(0x07);
                out.U8(0x08);
                out.U8(0x08);
            } else {
                out.U8(0x01);
                out.I32(-(4 + 2 * i));
                out.I32(-4);
            }
            out.I32(key);
            out.U8(0x09);
            out.I32(5 + 2 * i);
            ++i;
        }
        i = 0;
        for (const auto& [key, values] : dictionary) {
            out.U8(0x0F);
            out.I32(5 + 2 * i);
            out.I32(static_cast<std::int32_t>(values.size()));
            out.U8(0x08);
            for (std::int32_t v : values) out.I32(v);
            ++i;
        }
    }
    out.U8(0x0B);
    return bytes;
}

}  // namespace quibb

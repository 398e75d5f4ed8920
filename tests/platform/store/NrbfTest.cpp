/*
 * Checks reading and writing of int to int-array dictionaries in the .NET binary format against
 * streams built by hand. Small helpers each return the bytes of one record, and the tests join
 * them with Add between a header and an end record. The records refer to each other by fixed ids:
 * 1 is the dictionary, 2 its comparer, 3 the pair array, and the int arrays take their ids from
 * the tests. Changing an id in one helper therefore means changing the helpers and cases that
 * refer to it. The same pieces, reordered or altered, give the variants that must be read and the
 * shapes that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/NrbfReader.h"
#include "platform/store/NrbfWriter.h"

namespace quibb {
namespace {

// Streams are assembled here field by field from the MS-NRBF record descriptions, independently of NrbfWriter, so
// that a change of the writer cannot quietly redefine the format.
class Bytes {
public:
    Bytes& U8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& I32(std::int32_t v) {
        // Little-endian: 1000 (0x3E8) becomes E8 03 00 00. Going through the unsigned type gives
        // negative numbers their two's complement bytes, so -1 becomes FF FF FF FF.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // LengthPrefixedString: the length in 7-bit groups, low group first, high bit set on all but the last.
    Bytes& Str(const std::string& s) {
        // A 200-byte string needs two length bytes: 0x80 | 0x48 = 0xC8 for the low seven bits,
        // then 0x01. Up to 127 bytes one length byte is enough, and an empty string is a single
        // zero.
        std::size_t n = s.size();
        while (n >= 0x80) {
            b.push_back(static_cast<std::uint8_t>(0x80 | (n & 0x7f)));
            n >>= 7;
        }
        b.push_back(static_cast<std::uint8_t>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The other object must not be this one, because a vector cannot insert a range of its own
    // elements.
    Bytes& Add(const Bytes& other) {
        b.insert(b.end(), other.b.begin(), other.b.end());
        return *this;
    }
    std::vector<std::uint8_t> b;
};

const std::string kMscorlib4 = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kMscorlib2 = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The assembly name is part of each generic argument, so a stream for another runtime version
// needs the same name passed to every helper that takes one.
std::string DictionaryName(const std::string& a) {
    return "System.Collections.Generic.Dictionary`2[[System.Int32, " + a + "],[System.Int32[], " + a + "]]";
}
std::string ComparerName(const std::string& a) {
    return "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " + a + "]]";
}
std::string PairName(const std::string& a) {
    return "System.Collections.Generic.KeyValuePair`2[[System.Int32, " + a + "],[System.Int32[], " + a + "]]";
}

// The root defaults to 1, the id that Dictionary writes for itself. Another value leaves the root
// pointing at an object the stream does not hold.
Bytes Header(std::int32_t root = 1) {
    return Bytes().U8(0x00).I32(root).I32(-1).I32(1).I32(0);  // SerializationHeaderRecord
}

// Absent drops the member from the class metadata as well as from the values. Null still declares
// it and writes a null record as its value, and Reference points to object 3.
enum class PairsMember { Absent, Reference, Null };

// The order is fixed by the format: record type, id, class name, member count and names, one type
// byte for each member, the extra type information in the same member order, the library id if
// there is one, and last the values. A member added in one of these places has to be added in all
// of them.
Bytes Dictionary(std::int32_t version, std::int32_t hashSize, PairsMember pairs, const std::string& a = kMscorlib4,
                 bool withLibrary = false) {
    Bytes d;
    if (withLibrary) d.U8(0x0C).I32(9).Str(a);  // BinaryLibrary
    // Record type 5 carries a library id after the type information and type 4 does not, so the
    // same flag decides here, at the library record and at the id below.
    d.U8(withLibrary ? 0x05 : 0x04).I32(1).Str(DictionaryName(a));
    const bool named = pairs != PairsMember::Absent;
    d.I32(named ? 4 : 3).Str("Version").Str("Comparer").Str("HashSize");
    if (named) d.Str("KeyValuePairs");
    d.U8(0).U8(3).U8(0);  // Primitive, SystemClass, Primitive
    if (named) d.U8(3);
    d.U8(8).Str(ComparerName(a)).U8(8);  // Int32, comparer class, Int32
    if (named) d.Str(PairName(a) + "[]");
    if (withLibrary) d.I32(9);
    d.I32(version).U8(0x09).I32(2).I32(hashSize);  // Version, MemberReference to the comparer, HashSize
    if (pairs == PairsMember::Reference) d.U8(0x09).I32(3);
    if (pairs == PairsMember::Null) d.U8(0x0A);
    return d;
}

Bytes Comparer(const std::string& a = kMscorlib4) {
    // The comparer has no members, so nothing follows the zero count.
    return Bytes().U8(0x04).I32(2).Str(ComparerName(a)).I32(0);
}

struct PairSpec {
    std::int32_t key;
    std::int32_t valueId;  // 0: ObjectNull
};

// Writes the array record and then its pairs inline, directly behind it. The int arrays that the
// pairs refer to are separate records, which the caller adds.
Bytes PairArray(const std::vector<PairSpec>& pairs, const std::string& a = kMscorlib4) {
    Bytes p;
    // BinaryArray: id, Single, rank 1, length, SystemClass element type and its name.
    p.U8(0x07).I32(3).U8(0).I32(1).I32(static_cast<std::int32_t>(pairs.size())).U8(3).Str(PairName(a));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Gives -4, -6, -8 and so on. With the array ids 5 and 7 used in the tests the numbering
        // interleaves: pair -4 goes with array 5, pair -6 with array 7.
        const auto id = static_cast<std::int32_t>(-(4 + 2 * static_cast<int>(i)));
        if (i == 0) {
            // Only the first pair spells out the class: two members, a primitive and a primitive
            // array, both of element type 8 (Int32). Later pairs name object -4 instead, so this
            // one has to come first.
            p.U8(0x04).I32(id).Str(PairName(a)).I32(2).Str("key").Str("value").U8(0).U8(7).U8(8).U8(8);
        } else {
            p.U8(0x01).I32(id).I32(-4);  // ClassWithId reusing the first pair's metadata
        }
        p.I32(pairs[i].key);
        if (pairs[i].valueId) {
            p.U8(0x09).I32(pairs[i].valueId);
        } else {
            p.U8(0x0A);
        }
    }
    return p;
}

// The length comes before the element type. An empty array ends after the type byte.
Bytes IntArray(std::int32_t id, const std::vector<std::int32_t>& values) {
    Bytes a;
    a.U8(0x0F).I32(id).I32(static_cast<std::int32_t>(values.size())).U8(8);  // ArraySinglePrimitive of Int32
    for (std::int32_t v : values) a.I32(v);
    return a;
}

Bytes End() {
    return Bytes().U8(0x0B);
}

// {-3: [], 7: [1, 2]} as BinaryFormatter writes it.
Bytes KnownStream() {
    // Version and HashSize are 2 and 3: two insertions, and the smallest bucket count, which still
    // has room for both. The record order matters here because the writer's output is compared
    // byte for byte.
    return Header()
        .Add(Dictionary(2, 3, PairsMember::Reference))
        .Add(Comparer())
        .Add(PairArray({{-3, 5}, {7, 7}}))
        .Add(IntArray(5, {}))
        .Add(IntArray(7, {1, 2}))
        .Add(End());
}

const IntArrayDictionary kKnown = {{-3, {}}, {7, {1, 2}}};

TEST(Nrbf, WriterMatchesTheHandBuiltStreamAndReaderReadsIt) {
    EXPECT_EQ(NrbfWriter::WriteIntArrayDictionary(kKnown), KnownStream().b);
    auto r = NrbfReader::ReadIntArrayDictionary(KnownStream().b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.dictionary, kKnown);
    EXPECT_EQ(r.bytesUsed, KnownStream().b.size());

    // A dictionary that never held an entry has no KeyValuePairs member and no array.
    const Bytes empty = Header().Add(Dictionary(0, 0, PairsMember::Absent)).Add(Comparer()).Add(End());
    EXPECT_EQ(NrbfWriter::WriteIntArrayDictionary({}), empty.b);
}

// The bucket count written after Version and the comparer reference.
std::int32_t WrittenHashSize(const std::vector<std::uint8_t>& bytes, std::int32_t count) {
    // The searched pattern is Version, which equals the entry count in these dictionaries,
    // followed by the reference to comparer 2. Searching for all nine bytes avoids hard-coding an
    // offset that depends on the length of the class names. The four bytes behind the match are
    // the bucket count; -1 means no match and equals none of the expected counts.
    std::vector<std::uint8_t> needle = Bytes().I32(count).U8(0x09).I32(2).b;
    auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    if (at == bytes.end()) return -1;
    auto p = at + static_cast<std::ptrdiff_t>(needle.size());
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24));
}

TEST(Nrbf, RoundTripsOfZeroOneAndTwelveEntries) {
    IntArrayDictionary twelve;
    for (int id = 0; id < 12; ++id) {
        // Array lengths run from 1 to 5 and start over, with the last number telling the entries
        // apart: id 6 has two numbers, 0 and 6000.
        std::vector<std::int32_t> counters(static_cast<std::size_t>(id % 5 + 1), 0);
        counters.back() = id * 1000;
        // The smallest int is written as a subtraction because 2147483648 does not fit an int
        // literal.
        twelve[id == 11 ? -2147483647 - 1 : id * 7] = counters;
    }
    // Key 7 already exists from id 1, so this replaces its array and the size stays 12.
    twelve[7] = {2147483647, -1, 0};
    ASSERT_EQ(twelve.size(), 12u);
    const IntArrayDictionary cases[] = {{}, {{100, {0, 0, 0, 0}}}, twelve};
    for (const auto& dictionary : cases) {
        auto bytes = NrbfWriter::WriteIntArrayDictionary(dictionary);
        auto r = NrbfReader::ReadIntArrayDictionary(bytes);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.dictionary, dictionary);
        EXPECT_EQ(r.bytesUsed, bytes.size());
    }
    // .NET's bucket growth for a dictionary filled one entry at a time: 3, 7, 17, ...
    EXPECT_EQ(WrittenHashSize(NrbfWriter::WriteIntArrayDictionary({{1, {}}}), 1), 3);
    // Three buckets are full after three entries, so the fourth makes the table grow to 7; twelve
    // entries go past 7 and end at 17.
    IntArrayDictionary four = {{1, {}}, {2, {}}, {3, {}}, {4, {}}};
    EXPECT_EQ(WrittenHashSize(NrbfWriter::WriteIntArrayDictionary(four), 4), 7);
    EXPECT_EQ(WrittenHashSize(NrbfWriter::WriteIntArrayDictionary(twelve), 12), 17);
}

// Record order, assembly version and ways of saying "nothing" may differ without changing the
// result. A null pair member and an empty pair array both give an empty dictionary, while a null
// value keeps its key with an empty array. Two keys that refer to one array each get its numbers.
TEST(Nrbf, ReaderToleratesTheVariantsBinaryFormatterMayEmit) {
    struct Case {
        const char* name;
        Bytes stream;
        IntArrayDictionary expected;
    } cases[] = {
        {"objects before the root and in reverse order",
         Header()
             .Add(IntArray(7, {1, 2}))
             .Add(IntArray(5, {}))
             .Add(PairArray({{-3, 5}, {7, 7}}))
             .Add(Comparer())
             .Add(Dictionary(2, 3, PairsMember::Reference))
             .Add(End()),
         kKnown},
        {"older runtime, with a library record",
         Header()
             .Add(Dictionary(2, 3, PairsMember::Reference, kMscorlib2, true))
             .Add(Comparer(kMscorlib2))
             .Add(PairArray({{-3, 5}, {7, 7}}, kMscorlib2))
             .Add(IntArray(5, {}))
             .Add(IntArray(7, {1, 2}))
             .Add(End()),
         kKnown},
        {"KeyValuePairs is null", Header().Add(Dictionary(0, 3, PairsMember::Null)).Add(Comparer()).Add(End()), {}},
        {"empty pair array",
         Header().Add(Dictionary(1, 3, PairsMember::Reference)).Add(Comparer()).Add(PairArray({})).Add(End()),
         {}},
        {"null value",
         Header().Add(Dictionary(1, 3, PairsMember::Reference)).Add(Comparer()).Add(PairArray({{7, 0}})).Add(End()),
         {{7, {}}}},
        {"two keys sharing one array",
         Header()
             .Add(Dictionary(2, 3, PairsMember::Reference))
             .Add(Comparer())
             .Add(PairArray({{1, 5}, {2, 5}}))
             .Add(IntArray(5, {9}))
             .Add(End()),
         {{1, {9}}, {2, {9}}}},
        {"bytes after the end from an older, longer file", KnownStream().Add(IntArray(9, {1, 2, 3})).Add(End()),
         kKnown},
    };
    for (const auto& c : cases) {
        auto r = NrbfReader::ReadIntArrayDictionary(c.stream.b);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        EXPECT_EQ(r.dictionary, c.expected) << c.name;
    }
    // Reading stops at the end record, so junk after it neither fails the read nor counts as used.
    auto r = NrbfReader::ReadIntArrayDictionary(KnownStream().Add(Bytes().U8(0xEE).U8(0xFF)).b);
    EXPECT_EQ(r.bytesUsed, KnownStream().b.size());
}

TEST(Nrbf, ReaderRefusesOtherShapesWithAReason) {
    // Builds a stream that is sound up to the pairs, so the refusal comes from the pairs or from
    // the arrays given. Passing no arrays leaves the value ids unresolved, unless they name
    // another object such as comparer 2.
    auto withPairs = [](const std::vector<PairSpec>& pairs, const Bytes& arrays) {
        return Header()
            .Add(Dictionary(2, 3, PairsMember::Reference))
            .Add(Comparer())
            .Add(PairArray(pairs))
            .Add(arrays)
            .Add(End());
    };
    const std::string longName = "System.Collections.Generic.Dictionary`2[[System.Int64, " + kMscorlib4 +
                                 "],[System.Int32[], " + kMscorlib4 + "]]";
    Bytes wrongClass = Header().U8(0x04).I32(1).Str(longName).I32(0).Add(End());
    Bytes int64Key = Header().Add(Dictionary(1, 3, PairsMember::Reference)).Add(Comparer());
    int64Key.U8(0x07).I32(3).U8(0).I32(1).I32(1).U8(3).Str(PairName(kMscorlib4));
    // The class name still says Int32, but the key's type code is 9 (Int64) instead of 8. The
    // reader has to check the declared member type and not just the name. The two I32 calls on the
    // next line are the low and high halves of the 64-bit key 1.
    int64Key.U8(0x04).I32(-4).Str(PairName(kMscorlib4)).I32(2).Str("key").Str("value").U8(0).U8(7).U8(9).U8(8);
    int64Key.I32(1).I32(0).U8(0x0A).Add(End());
    // Announces 1000 pairs with only the end byte behind them. The count has to be compared with
    // the bytes left, not taken as given.
    Bytes hugeCount = Header().Add(Dictionary(1, 3, PairsMember::Reference)).Add(Comparer());
    hugeCount.U8(0x07).I32(3).U8(0).I32(1).I32(1000).U8(3).Str(PairName(kMscorlib4)).Add(End());
    // The count is the largest int; at four bytes a number that is about 8 GB, more than a 32-bit
    // byte count can express.
    Bytes hugeArray = Header().U8(0x0F).I32(5).I32(0x7fffffff).U8(8).Add(End());
    // One array of 600,000 numbers is under the total limit of 1,048,576, two make 1,200,000. The
    // shared-array case stores the numbers once but still counts them for each key, since a small
    // stream could otherwise expand without bound.
    const std::vector<std::int32_t> big(600'000, 1);

    struct Case {
        const char* name;
        Bytes stream;
        const char* reason;  // what the error must say
    } cases[] = {
        {"not a stream", Bytes().Str("hello"), "not a serialization header at offset 0"},
        {"another dictionary type", wrongClass,
         "unexpected class System.Collections.Generic.Dictionary`2[[System.Int64"},
        {"a 64-bit key", int64Key, "member key has an unexpected type"},
        {"duplicate key", withPairs({{7, 5}, {7, 7}}, IntArray(5, {}).Add(IntArray(7, {}))), "duplicate key 7"},
        {"value array missing", withPairs({{7, 99}}, Bytes()), "value array 99 missing"},
        {"value is the comparer", withPairs({{7, 2}}, Bytes()), "value of key 7 is not an int array"},
        {"more pairs than bytes", hugeCount, "truncated: 1000 pairs cannot fit in the bytes left"},
        {"array longer than the bytes", hugeArray, "truncated: 2147483647 numbers cannot fit in the bytes left"},
        {"too many numbers in all", withPairs({{1, 5}, {2, 7}}, IntArray(5, big).Add(IntArray(7, big))),
         "more than 1048576 numbers in all"},
        {"too many numbers through one shared array", withPairs({{1, 5}, {2, 5}}, IntArray(5, big)),
         "more than 1048576 numbers in all"},
        {"root missing", Header(42).Add(Dictionary(0, 0, PairsMember::Absent)).Add(Comparer()).Add(End()),
         "root object 42 missing"},
        {"pair outside its array",
         Header().U8(0x04).I32(-4).Str(PairName(kMscorlib4)).I32(2).Str("key").Str("value").U8(0).U8(7).U8(8).U8(8),
         "key-value pair outside the pair array"},
        {"metadata never defined", Header().U8(0x01).I32(1).I32(77).Add(End()), "metadata 77 not defined"},
        {"unknown record", Header().U8(0x15).Add(End()), "unexpected record type 21"},
    };
    for (const auto& c : cases) {
        auto r = NrbfReader::ReadIntArrayDictionary(c.stream.b);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
        // A refused stream must not leave the pairs read before the error in the result.
        EXPECT_TRUE(r.dictionary.empty()) << c.name;
    }
}

TEST(Nrbf, TruncationAtEveryOffsetIsAFormatError) {
    const std::vector<std::uint8_t> bytes = KnownStream().b;
    // Starts with no bytes at all and ends one byte short, where just the end record is missing.
    // Even then the data is complete but the read must fail.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so that a read past the end is caught by the address sanitizer.
        std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        auto r = NrbfReader::ReadIntArrayDictionary(prefix);
        EXPECT_FALSE(r.ok) << "prefix of " << n;
        EXPECT_NE(r.error.find("truncated"), std::string::npos) << "prefix of " << n << ": " << r.error;
    }
}

}  // namespace
}  // namespace quibb

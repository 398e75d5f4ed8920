/*
 * Turns a serialized .NET dictionary from int to int array into an IntArrayDictionary, refusing
 * records that this shape does not use. Parse walks the bytes once, filing class layouts in metas_
 * and finished objects in objects_ by id. Resolve then starts at the root id and follows the
 * references through objects_, which lets a record refer to an object that comes later in the
 * stream. The reading helpers return false on failure, and the first message is kept in error_ for
 * Run to hand out.
 */
#include "platform/store/NrbfReader.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace quibb {

namespace {

// Record types of MS-NRBF used here.
enum : std::uint8_t {
    kHeader = 0x00,
    kClassWithId = 0x01,
    kSystemClassWithMembersAndTypes = 0x04,
    kClassWithMembersAndTypes = 0x05,
    kBinaryArray = 0x07,
    kMemberReference = 0x09,
    kObjectNull = 0x0A,
    kMessageEnd = 0x0B,
    kBinaryLibrary = 0x0C,
    kArraySinglePrimitive = 0x0F,
};
// BinaryTypeEnum and PrimitiveTypeEnum values used here.
enum : std::uint8_t {
    kTypePrimitive = 0,
    kTypeString = 1,
    kTypeObject = 2,
    kTypeSystemClass = 3,
    kTypeClass = 4,
    kTypeObjectArray = 5,
    kTypeStringArray = 6,
    kTypePrimitiveArray = 7,
    kPrimitiveInt32 = 8,
};

// Type names with their assembly qualifications removed (see StripAssemblies).
constexpr std::string_view kDictionaryName = "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32[]]]";
constexpr std::string_view kComparerName = "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32]]";
constexpr std::string_view kPairName = "System.Collections.Generic.KeyValuePair`2[[System.Int32],[System.Int32[]]]";

// Limits for strings and tables whose sizes come from the stream. A dictionary uses at most four
// members, so kMaxMembers leaves room for ClassHeader to report an unexpected one by name.
constexpr std::size_t kMaxNameBytes = 4096;
constexpr std::int32_t kMaxMembers = 16;
constexpr std::size_t kMaxLibraries = 16;
// Smallest encoding of one pair inside the array: ClassWithId (9) + key (4) + ObjectNull (1).
constexpr std::size_t kMinPairBytes = 14;

// "Dictionary`2[[System.Int32, mscorlib, Version=...],[...]]" -> "Dictionary`2[[System.Int32],[...]]": a comma
// inside a generic argument (bracket depth 2 or more) starts that argument's assembly name, which runs to the
// bracket that closes the argument. Runtimes differ in assembly versions, so names are compared without them.
std::string StripAssemblies(std::string_view name) {
    // In "[[System.Int32, mscorlib],[...]]" the first comma sits at depth 2, so skipBelow becomes
    // 2. The next ']' brings depth to 1, which ends the skip, and that bracket is kept. The comma
    // between the two arguments is at depth 1 and stays. A bracket pair inside the dropped text
    // moves depth up and back to 2, so it does not end the skip early.
    std::string out;
    out.reserve(name.size());
    int depth = 0;
    int skipBelow = -1;  // while >= 0, characters are dropped until depth falls below it
    for (char c : name) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (skipBelow >= 0) {
            if (c == ']' && depth < skipBelow) {
                skipBelow = -1;
                out += c;
            }
            continue;
        }
        if (c == ',' && depth >= 2) {
            skipBelow = depth;
            continue;
        }
        out += c;
    }
    return out;
}

// Bounds names from the stream inside error messages: more than 80 bytes become the first 77 and
// three dots, 80 in all.
std::string Shorten(std::string_view s) {
    return s.size() <= 80 ? std::string(s) : std::string(s.substr(0, 77)) + "...";
}

enum class Kind { Dictionary, Comparer, Pair };
// The values index the six-slot seen array in ClassHeader, so a new role needs a larger array
// there.
enum class Role { Version, Comparer, HashSize, Pairs, Key, Value };

// The layout of one class, kept because a ClassWithId record repeats neither names nor types. Its
// members are read back by walking roles in order.
struct ClassMeta {
    Kind kind;
    std::vector<Role> roles;  // one per member, in stream order
};

// A member that refers to another object: by id, or null.
struct Ref {
    bool isNull = true;
    std::int32_t id = 0;
};

// The references stay unresolved here, since the comparer and the pair array may follow the
// dictionary in the stream. hasPairs stays false when the layout has no KeyValuePairs member.
struct DictionaryObject {
    bool hasComparer = false, hasPairs = false;
    Ref comparer, pairs;
};
// Holds no data; its entry in objects_ lets Resolve check that the comparer reference leads to the
// right kind of object.
struct ComparerObject {};
// Pairs keep their stream order, and a repeated key goes unnoticed until Resolve fills the map.
struct PairArrayObject {
    std::vector<std::pair<std::int32_t, Ref>> pairs;
};
struct IntArrayObject {
    std::vector<std::int32_t> values;
};
using Object = std::variant<DictionaryObject, ComparerObject, PairArrayObject, IntArrayObject>;

class Parser {
public:
    // Keeps only a view, so the bytes must outlive the parser. Run does not reset the state, so
    // one parser serves one stream.
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    NrbfReadResult Run() {
        NrbfReadResult result;
        // Resolve may have filled part of the map before it fails; clearing it means a failed
        // result carries no entries.
        if (!Parse() || !Resolve(result.dictionary)) {
            result.dictionary.clear();
            result.error = error_;
            return result;
        }
        result.ok = true;
        // Parsing stops at the end record, so bytes after it are neither read nor refused;
        // bytesUsed is the offset where they begin.
        result.bytesUsed = pos_;
        return result;
    }

private:
    // Keeps the first reason and returns false, so a caller can report and leave in one statement.
    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }
    bool FailAt(std::size_t at, const std::string& why) { return Fail(why + " at offset " + std::to_string(at)); }
    // Cannot wrap, because pos_ advances only after Need has confirmed that the bytes are there.
    std::size_t Left() const { return bytes_.size() - pos_; }
    // Compares n with the bytes left instead of adding it to pos_, so a huge n cannot overflow the
    // test.
    bool Need(std::size_t n, const char* what) {
        if (Left() >= n) return true;
        return FailAt(pos_, std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                                std::to_string(Left()) + " left");
    }
    bool U8(std::uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = bytes_[pos_++];
        return true;
    }
    // Builds the number from little-endian bytes whatever the host's byte order: 2A 01 00 00 gives
    // 0x12A, which is 298.
    bool I32(std::int32_t& v, const char* what) {
        if (!Need(4, what)) return false;
        std::uint32_t u = std::uint32_t(bytes_[pos_]) | (std::uint32_t(bytes_[pos_ + 1]) << 8) |
                          (std::uint32_t(bytes_[pos_ + 2]) << 16) | (std::uint32_t(bytes_[pos_ + 3]) << 24);
        v = static_cast<std::int32_t>(u);
        pos_ += 4;
        return true;
    }
    // The length comes first, seven bits per byte with the lowest group first; a set high bit
    // means another byte follows. AC 02 gives 0x2C + (2 << 7) = 300.
    bool Str(std::string& s, const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!U8(b, what)) return false;
            // The fifth byte starts at bit 28, so only its low three bits fit below bit 31. The
            // mask also refuses a continuation bit here, which ends the loop after five bytes and
            // keeps the shift within 32 bits.
            if (i == 4 && (b & 0xf8) != 0) return FailAt(at, std::string("bad string length of ") + what);
            length |= std::uint32_t(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > kMaxNameBytes) return FailAt(at, std::string("string too long for ") + what);
        if (!Need(length, what)) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    // The next record type, after any BinaryLibrary records (which may precede the record that first uses them).
    bool RecordType(std::uint8_t& type, const char* what) {
        for (;;) {
            if (!U8(type, what)) return false;
            if (type != kBinaryLibrary) return true;
            std::int32_t id;
            std::string name;
            // The type byte is already consumed, so one back is the start of this library record.
            const std::size_t at = pos_ - 1;
            if (!I32(id, "library id") || !Str(name, "library name")) return false;
            if (libraries_.size() >= kMaxLibraries) return FailAt(at, "too many libraries");
            // Library ids have a set of their own, so one may equal an object id without a clash.
            if (!libraries_.insert(id).second) return FailAt(at, "duplicate library id " + std::to_string(id));
        }
    }

    // Checks the header, then files top-level records until the end record, which is the only
    // successful way out; a stream that stops earlier fails in RecordType. References between the
    // objects are not followed yet.
    bool Parse() {
        std::uint8_t type;
        std::int32_t headerId, major, minor;
        if (!U8(type, "header")) return false;
        if (type != kHeader) return FailAt(0, "not a serialization header");
        if (!I32(rootId_, "root id") || !I32(headerId, "header id") || !I32(major, "major version") ||
            !I32(minor, "minor version"))
            return false;
        // The two version numbers just read take four bytes each, so pos_ - 8 is where the major
        // version starts.
        if (major != 1 || minor != 0) return FailAt(pos_ - 8, "unsupported format version");

        for (;;) {
            // Taken before RecordType, so if library records come first, an error offset points at
            // the first of them.
            const std::size_t at = pos_;
            if (!RecordType(type, "record type")) return false;
            switch (type) {
                case kMessageEnd:
                    return true;
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes:
                case kClassWithId: {
                    std::int32_t id;
                    const ClassMeta* meta = nullptr;
                    if (!ClassHeader(type, id, meta)) return false;
                    // Pairs are read in PairArray, which stores them by value. ClassObject has no
                    // case for the Key and Value roles.
                    if (meta->kind == Kind::Pair) return FailAt(at, "key-value pair outside the pair array");
                    if (!ClassObject(at, id, *meta)) return false;
                    break;
                }
                case kBinaryArray:
                    if (!PairArray(at)) return false;
                    break;
                case kArraySinglePrimitive:
                    if (!IntArray(at)) return false;
                    break;
                default:
                    return FailAt(at, "unexpected record type " + std::to_string(type));
            }
        }
    }

    // Reads the head of a class record: for ClassWithId the ids, otherwise the full metadata, which is registered
    // under the record's id for later ClassWithId records.
    bool ClassHeader(std::uint8_t type, std::int32_t& id, const ClassMeta*& meta) {
        // One back is the type byte itself, the exact start of the class record even when library
        // records came before it.
        const std::size_t at = pos_ - 1;
        if (type == kClassWithId) {
            std::int32_t metadataId;
            if (!I32(id, "object id") || !I32(metadataId, "metadata id")) return false;
            // Only records with full metadata are entered in metas_, so the id must name one of
            // those and not another ClassWithId record.
            auto it = metas_.find(metadataId);
            if (it == metas_.end()) return FailAt(at, "metadata " + std::to_string(metadataId) + " not defined");
            meta = &it->second;
            return true;
        }
        std::string name;
        std::int32_t count;
        if (!I32(id, "object id") || !Str(name, "class name") || !I32(count, "member count")) return false;
        if (count < 0 || count > kMaxMembers) return FailAt(at, "bad member count " + std::to_string(count));
        // The stream gives all names, then all type bytes, then the extra data of the types that
        // have some. The three loops must keep that order, or the bytes after them are misread.
        std::vector<std::string> names(static_cast<std::size_t>(count));
        for (auto& n : names)
            if (!Str(n, "member name")) return false;
        std::vector<std::uint8_t> types(names.size());
        for (auto& t : types)
            if (!U8(t, "member type")) return false;
        // Stays 0 for members without a primitive type byte. The checks below test types[i] first,
        // so this 0 is not taken for a type.
        std::vector<std::uint8_t> primitives(names.size(), 0);
        for (std::size_t i = 0; i < types.size(); ++i) {
            std::string typeName;
            std::int32_t library;
            switch (types[i]) {
                case kTypePrimitive:
                case kTypePrimitiveArray:
                    if (!U8(primitives[i], "primitive type")) return false;
                    break;
                case kTypeSystemClass:
                    // Read only to move past it; Resolve later checks what kind of object the
                    // member refers to.
                    if (!Str(typeName, "member type name")) return false;
                    break;
                case kTypeClass:
                    if (!Str(typeName, "member type name") || !I32(library, "member library id")) return false;
                    break;
                case kTypeString:
                case kTypeObject:
                case kTypeObjectArray:
                case kTypeStringArray:
                    break;
                default:
                    return FailAt(at, "bad member type " + std::to_string(types[i]));
            }
        }
        // This record type ends with the id of its library, which an earlier library record must
        // have defined. A system class has no such field, so reading one would shift everything
        // after it.
        if (type == kClassWithMembersAndTypes) {
            std::int32_t library;
            if (!I32(library, "library id")) return false;
            if (!libraries_.count(library)) return FailAt(at, "library " + std::to_string(library) + " not defined");
        }

        ClassMeta m;
        const std::string plain = StripAssemblies(name);
        if (plain == kDictionaryName) {
            m.kind = Kind::Dictionary;
        } else if (plain == kComparerName) {
            m.kind = Kind::Comparer;
        } else if (plain == kPairName) {
            m.kind = Kind::Pair;
        } else {
            return FailAt(at, "unexpected class " + Shorten(name));
        }
        bool seen[6] = {};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& n = names[i];
            Role role;
            bool primitiveInt = types[i] == kTypePrimitive && primitives[i] == kPrimitiveInt32;
            bool classRef = types[i] == kTypeSystemClass || types[i] == kTypeClass;
            bool ok;
            // Roles follow names, not positions, so the members may come in a different order. The
            // type must match as well, because the code that reads the values expects one fixed
            // encoding for each role.
            if (m.kind == Kind::Dictionary && n == "Version") {
                role = Role::Version, ok = primitiveInt;
            } else if (m.kind == Kind::Dictionary && n == "HashSize") {
                role = Role::HashSize, ok = primitiveInt;
            } else if (m.kind == Kind::Dictionary && n == "Comparer") {
                role = Role::Comparer, ok = classRef;
            } else if (m.kind == Kind::Dictionary && n == "KeyValuePairs") {
                role = Role::Pairs, ok = classRef;
            } else if (m.kind == Kind::Pair && n == "key") {
                role = Role::Key, ok = primitiveInt;
            } else if (m.kind == Kind::Pair && n == "value") {
                role = Role::Value, ok = types[i] == kTypePrimitiveArray && primitives[i] == kPrimitiveInt32;
            } else {
                // A comparer matches none of the branches above, so it passes only with zero
                // members. ClassObject relies on this when it reads no values for one.
                return FailAt(at, "unexpected member " + Shorten(n) + " of " + Shorten(plain));
            }
            if (!ok) return FailAt(at, "member " + n + " has an unexpected type");
            if (seen[static_cast<int>(role)]) return FailAt(at, "member " + n + " appears twice");
            seen[static_cast<int>(role)] = true;
            m.roles.push_back(role);
        }
        // KeyValuePairs is left out of the test because a dictionary may lack it; Resolve then
        // gives an empty result.
        const bool complete = m.kind == Kind::Comparer ||
                              (m.kind == Kind::Dictionary && seen[int(Role::Version)] && seen[int(Role::Comparer)] &&
                               seen[int(Role::HashSize)]) ||
                              (m.kind == Kind::Pair && seen[int(Role::Key)] && seen[int(Role::Value)]);
        if (!complete) return FailAt(at, "members missing from " + Shorten(plain));

        // emplace leaves an existing layout alone, so a second definition under the same id fails.
        // The pointer handed out stays valid when more layouts are added, since unordered_map does
        // not move its elements.
        auto [it, inserted] = metas_.emplace(id, std::move(m));
        if (!inserted) return FailAt(at, "duplicate object id " + std::to_string(id));
        meta = &it->second;
        return true;
    }

    // A member that holds an object: a reference, null, or (for a pair's value) an inline int array.
    bool ReferenceMember(Ref& ref, bool allowInlineArray, const char* what) {
        const std::size_t at = pos_;
        std::uint8_t type;
        if (!RecordType(type, what)) return false;
        if (type == kObjectNull) {
            ref = Ref{};
            return true;
        }
        if (type == kMemberReference) {
            // The id is not looked up here, as its object may still lie ahead in the stream.
            ref.isNull = false;
            return I32(ref.id, "reference id");
        }
        if (type == kArraySinglePrimitive && allowInlineArray) {
            // An inline array is filed in objects_ under its own id, and the member keeps that id,
            // so Resolve handles it just like a referenced one.
            if (!IntArray(at, &ref.id)) return false;
            ref.isNull = false;
            return true;
        }
        return FailAt(at, std::string("unexpected record type ") + std::to_string(type) + " for " + what);
    }

    // Dictionaries, comparers and both kinds of array share one id space. A repeated id fails
    // instead of replacing the earlier object, so a reference has one meaning.
    bool AddObject(std::size_t at, std::int32_t id, Object object) {
        if (!objects_.emplace(id, std::move(object)).second) {
            return FailAt(at, "duplicate object id " + std::to_string(id));
        }
        return true;
    }

    // Reads the member values that follow the class header, in layout order. The order matters
    // because the values carry no names of their own.
    bool ClassObject(std::size_t at, std::int32_t id, const ClassMeta& meta) {
        if (meta.kind == Kind::Comparer) return AddObject(at, id, ComparerObject{});
        DictionaryObject d;
        for (Role role : meta.roles) {
            std::int32_t ignored;
            switch (role) {
                // Both numbers are read only to reach the next member; the resulting map has no
                // use for them.
                case Role::Version:
                case Role::HashSize:
                    if (!I32(ignored, "dictionary member")) return false;
                    break;
                case Role::Comparer:
                    d.hasComparer = true;
                    if (!ReferenceMember(d.comparer, false, "the comparer")) return false;
                    break;
                case Role::Pairs:
                    d.hasPairs = true;
                    if (!ReferenceMember(d.pairs, false, "the pair array")) return false;
                    break;
                default:
                    return FailAt(at, "bad dictionary member");
            }
        }
        return AddObject(at, id, d);
    }

    // Reads the array of pairs after its type byte. Each pair is a class record of its own, with a
    // full layout or the id of an earlier one.
    bool PairArray(std::size_t at) {
        std::int32_t id, rank, length;
        std::uint8_t arrayType, elementType;
        std::string elementName;
        if (!I32(id, "array id") || !U8(arrayType, "array kind") || !I32(rank, "array rank")) return false;
        // Other array shapes can carry several lengths or lower bounds at this point, which would
        // shift the fields read below.
        if (arrayType != 0 || rank != 1) return FailAt(at, "pair array is not single-dimensional");
        if (!I32(length, "array length")) return false;
        if (length < 0 || static_cast<std::size_t>(length) > NrbfReader::MaxEntries)
            return FailAt(at, "bad pair count " + std::to_string(length));
        if (!U8(elementType, "array element type")) return false;
        if (elementType == kTypeSystemClass) {
            if (!Str(elementName, "array element type name")) return false;
        } else if (elementType == kTypeClass) {
            std::int32_t library;
            if (!Str(elementName, "array element type name") || !I32(library, "array element library")) return false;
        } else {
            return FailAt(at, "array of unexpected element type " + std::to_string(elementType));
        }
        if (StripAssemblies(elementName) != kPairName) return FailAt(at, "array of " + Shorten(elementName));
        // Checked before the reserve, so a large count in a short stream cannot claim memory. With
        // 100 bytes left, 100 / 14 allows at most 7 pairs.
        if (static_cast<std::size_t>(length) > Left() / kMinPairBytes)
            return FailAt(at, "truncated: " + std::to_string(length) + " pairs cannot fit in the bytes left");

        PairArrayObject array;
        array.pairs.reserve(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) {
            const std::size_t pairAt = pos_;
            std::uint8_t type;
            if (!RecordType(type, "pair record")) return false;
            if (type != kSystemClassWithMembersAndTypes && type != kClassWithMembersAndTypes && type != kClassWithId)
                return FailAt(pairAt, "expected a key-value pair, found record type " + std::to_string(type));
            std::int32_t pairId;
            const ClassMeta* meta = nullptr;
            if (!ClassHeader(type, pairId, meta)) return false;
            if (meta->kind != Kind::Pair) return FailAt(pairAt, "expected a key-value pair");
            std::int32_t key = 0;
            Ref value;
            // A value stored before its key is read correctly too; ClassHeader has made sure that
            // each of the two roles occurs exactly once.
            for (Role role : meta->roles) {
                if (role == Role::Key) {
                    if (!I32(key, "pair key")) return false;
                } else if (!ReferenceMember(value, true, "a pair value")) {
                    return false;
                }
            }
            // The pair's own id does not go into objects_, so a reference to a pair finds no
            // object there.
            array.pairs.emplace_back(key, value);
        }
        // Added after its pairs, so an inline value array with the same id is filed first and the
        // clash is reported here.
        return AddObject(at, id, std::move(array));
    }

    // Serves top-level arrays and those inline in a pair; idOut gives the inline case the id to
    // refer to.
    bool IntArray(std::size_t at, std::int32_t* idOut = nullptr) {
        std::int32_t id, length;
        std::uint8_t primitive;
        if (!I32(id, "array id") || !I32(length, "array length") || !U8(primitive, "array element type")) return false;
        if (primitive != kPrimitiveInt32) return FailAt(at, "array of primitive type " + std::to_string(primitive));
        // Dividing the bytes left avoids an overflowing product and ties the resize below to the
        // size of the input. With 10 bytes left, at most two numbers pass.
        if (length < 0 || static_cast<std::size_t>(length) > Left() / 4)
            return FailAt(at, "truncated: " + std::to_string(length) + " numbers cannot fit in the bytes left");
        // The cap covers all int arrays in the stream together, including those that no pair
        // refers to.
        if (totalInts_ + static_cast<std::size_t>(length) > NrbfReader::MaxTotalInts)
            return FailAt(at, "more than " + std::to_string(NrbfReader::MaxTotalInts) + " numbers in all");
        totalInts_ += static_cast<std::size_t>(length);
        IntArrayObject array;
        array.values.resize(static_cast<std::size_t>(length));
        for (auto& v : array.values) I32(v, "array element");  // the length was checked against the bytes left
        if (idOut) *idOut = id;
        return AddObject(at, id, std::move(array));
    }

    // Builds the map from the stored objects once the whole stream is read. Each reference is
    // checked for its target and the target's kind; objects that nothing refers to are ignored.
    bool Resolve(IntArrayDictionary& out) {
        auto root = objects_.find(rootId_);
        if (root == objects_.end()) return Fail("root object " + std::to_string(rootId_) + " missing");
        auto* dictionary = std::get_if<DictionaryObject>(&root->second);
        if (!dictionary) return Fail("root object is not the dictionary");
        // A null comparer is accepted. One that is present must be the int comparer, but it does
        // not affect the result.
        if (!dictionary->comparer.isNull) {
            auto it = objects_.find(dictionary->comparer.id);
            if (it == objects_.end() || !std::holds_alternative<ComparerObject>(it->second))
                return Fail("comparer reference " + std::to_string(dictionary->comparer.id) + " is not the comparer");
        }
        // A missing or null pair array means an empty dictionary, which is a success with out left
        // untouched.
        if (!dictionary->hasPairs || dictionary->pairs.isNull) return true;
        auto pairsIt = objects_.find(dictionary->pairs.id);
        if (pairsIt == objects_.end()) return Fail("pair array " + std::to_string(dictionary->pairs.id) + " missing");
        auto* pairs = std::get_if<PairArrayObject>(&pairsIt->second);
        if (!pairs) return Fail("KeyValuePairs does not refer to the pair array");

        // Two pairs may share one array; each copy counts against the cap.
        std::size_t copied = 0;
        for (const auto& [key, value] : pairs->pairs) {
            std::vector<std::int32_t> values;
            // A null value leaves values empty, so its key maps to the same thing as an array of
            // length zero.
            if (!value.isNull) {
                auto it = objects_.find(value.id);
                if (it == objects_.end()) return Fail("value array " + std::to_string(value.id) + " missing");
                auto* ints = std::get_if<IntArrayObject>(&it->second);
                if (!ints) return Fail("value of key " + std::to_string(key) + " is not an int array");
                // Counted before the copy is made, so memory stays within the cap. An array of
                // 1000 numbers shared by three pairs adds 3000 here but only 1000 to totalInts_.
                copied += ints->values.size();
                if (copied > NrbfReader::MaxTotalInts)
                    return Fail("more than " + std::to_string(NrbfReader::MaxTotalInts) + " numbers in all");
                values = ints->values;
            }
            // A repeated key is an error, not a replacement; Run then discards the entries already
            // added.
            if (!out.emplace(key, std::move(values)).second) return Fail("duplicate key " + std::to_string(key));
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    // Offset of the next unread byte; it only moves forward.
    std::size_t pos_ = 0;
    std::string error_;
    std::int32_t rootId_ = 0;
    std::size_t totalInts_ = 0;
    std::unordered_set<std::int32_t> libraries_;
    // Layouts by the id of the record that defined them. A dictionary or comparer with full
    // metadata appears under the same id in objects_, so the two maps must stay separate.
    std::unordered_map<std::int32_t, ClassMeta> metas_;
    std::unordered_map<std::int32_t, Object> objects_;
};

}  // namespace

// Each call gets a parser of its own, so ids and totals do not carry over from one stream to the
// next.
NrbfReadResult NrbfReader::ReadIntArrayDictionary(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).Run();
}

}  // namespace quibb

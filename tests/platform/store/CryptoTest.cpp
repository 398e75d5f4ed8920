/*
 * Checks SHA-256, HMAC-SHA-256 and Base64 against published vectors. The two hashes are run both
 * in one call and piece by piece, since buffering across blocks is where the two ways could
 * differ. Digests are compared as lowercase hex text made by Hex, and Repeat and Bytes build the
 * binary inputs. Base64 is checked in both directions and then with texts that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/Base64.h"
#include "platform/store/HmacSha256.h"
#include "platform/store/Sha256.h"

namespace quibb {
namespace {

std::string Hex(const Sha256::Digest& d) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : d) {
        // High half first, so the byte 0xe3 becomes "e3".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<std::uint8_t> Repeat(std::uint8_t byte, std::size_t n) {
    // The parentheses matter: braces would ask for a list of two elements instead of n copies.
    return std::vector<std::uint8_t>(n, byte);
}

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// FIPS 180-2 examples and the NIST long-message vectors.
TEST(Sha256, StandardVectors) {
    // The messages cover different padding cases: the 56-byte one has no room left in its 64-byte
    // block for the marker and the 8-byte length, so padding spills into a second block.
    struct Case {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopq"
         "rstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Sha256::Hash(c.message)), c.digest) << "length " << c.message.size();
        // Fed in uneven pieces that straddle block boundaries, the result must not change.
        Sha256 h;
        // The pieces are 1, 14, 27, 40 and so on up to 105, then 21 again. The fourth covers bytes
        // 42 to 81 and so crosses the boundary at 64. The position must advance by the old step
        // before the step changes, and substr cuts the last piece to what remains.
        for (std::size_t i = 0, step = 1; i < c.message.size(); i += step, step = step % 97 + 13)
            h.Update(std::string_view(c.message).substr(i, step));
        EXPECT_EQ(Hex(h.Final()), c.digest) << "incremental, length " << c.message.size();
    }
}

// An empty piece (a default string view has no data pointer) adds nothing, wherever it falls.
TEST(Sha256, EmptyPiecesChangeNothing) {
    Sha256 h;
    h.Update(std::string_view());
    h.Update("ab");
    h.Update(std::string_view());
    h.Update(std::span<const std::uint8_t>());
    h.Update("c");
    // The same digest as for "abc" hashed in one call.
    EXPECT_EQ(Hex(h.Final()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// RFC 4231 test cases 1-4, 6 and 7 (case 5 tests truncation, which HMAC itself does not do).
TEST(HmacSha256, Rfc4231Vectors) {
    std::vector<std::uint8_t> key4;
    // The key of the fourth case is the bytes 1 to 25 in order.
    for (int i = 1; i <= 25; ++i) key4.push_back(static_cast<std::uint8_t>(i));
    // Keys of 131 bytes exceed the 64-byte block and are hashed down first, while the shorter ones
    // are padded with zeros.
    struct Case {
        std::vector<std::uint8_t> key, message;
        const char* mac;
    } cases[] = {
        {Repeat(0x0b, 20), Bytes("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Bytes("Jefe"), Bytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Repeat(0xaa, 20), Repeat(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {key4, Repeat(0xcd, 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {Repeat(0xaa, 131), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Repeat(0xaa, 131),
         Bytes("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
               "to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(HmacSha256::Compute(c.key, c.message)), c.mac) << "key length " << c.key.size();
        HmacSha256 h(c.key);
        // The split falls inside a block, for example 14 and 14 bytes for the 28-byte message, so
        // the second Update has to continue a part-filled buffer.
        std::size_t half = c.message.size() / 2;
        h.Update(std::span(c.message).first(half));
        h.Update(std::span(c.message).subspan(half));
        EXPECT_EQ(Hex(h.Final()), c.mac) << "in two parts, key length " << c.key.size();
    }
}

// RFC 4648 section 10, plus the texts a strict decoder must refuse.
TEST(Base64, StandardVectorsAndStrictDecoding) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        // Stops here on a refused text, because the next line reads the decoded value.
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain));
    }
    std::vector<std::uint8_t> all;
    // Every byte value once. As 256 = 85 * 3 + 1, the encoded text also ends in padding.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);

    // Besides wrong lengths, misplaced padding and foreign characters, two texts carry stray bits:
    // h is 33 where g is 32, so "Zh==" sets a bit beyond its single byte, and 9 is 61 where 8 is
    // 60, so "Zm9=" does the same after two bytes.
    for (const char* bad : {"Zg=", "Zh==", "Zm9=", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9v", "Z===", "Zm9v\n"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

}  // namespace
}  // namespace quibb

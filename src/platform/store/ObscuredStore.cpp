/*
 * Seals integers into base64 text records and opens them again, on top of a PreferenceStore that
 * buffers the writes and does the disk work. The constructor settles the secret first, because
 * both derived keys, and through them every read and write, depend on it. A write draws a nonce,
 * encrypts, tags and hands the text to SetString; a read decodes, checks the shape, verifies the
 * tag, compares the kind and only then decrypts. A failure at one of these read steps gives an
 * empty optional, which GetInt and GetULong turn into the caller's default.
 */
#include "platform/store/ObscuredStore.h"

#include <algorithm>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/Base64.h"
#include "platform/store/HmacSha256.h"
#include "platform/store/SecureRandom.h"

namespace quibb {

namespace {

constexpr std::size_t kSecretSize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// Takes every kind other than 1 as 8 bytes wide, so the kind byte of a decoded record has to be
// checked before it is passed in.
std::size_t ValueSize(std::uint8_t kind) {
    return kind == 1 ? 4 : 8;
}

const char* KindName(std::uint8_t kind) {
    return kind == 1 ? "a 32-bit value" : "a 64-bit value";
}

// Constant-time comparison, so that the time taken says nothing about how much of a forged tag matched.
bool EqualTags(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < n; ++i) diff |= a[i] ^ b[i];
    return diff == 0;
}

// One keystream block is enough: the longest value is 8 bytes.
Sha256::Digest Keystream(std::span<const std::uint8_t> encKey, std::string_view key, const std::uint8_t* nonce) {
    const std::uint8_t zero = 0;
    const std::uint8_t counter[4] = {0, 0, 0, 0};
    HmacSha256 h(encKey);
    h.Update(key);
    h.Update(std::span(&zero, 1));
    h.Update(std::span(nonce, kNonceSize));
    h.Update(counter);
    return h.Final();
}

// Covers the kind byte, the key name (so a value cannot be copied to another key), the nonce and the ciphertext.
Sha256::Digest Tag(std::span<const std::uint8_t> macKey, std::string_view key, const std::uint8_t* record,
                   std::size_t valueSize) {
    const std::uint8_t zero = 0;
    HmacSha256 h(macKey);
    // The kind goes in first and settles the ciphertext length, which leaves the key name as the
    // one part of open length: two different records cannot run together into the same message.
    h.Update(std::span(record, 1));
    h.Update(key);
    h.Update(std::span(&zero, 1));
    // Nonce and ciphertext lie side by side in the record. The span stops short of the tag, so
    // Write can call this before the tag bytes are filled in.
    h.Update(std::span(record + 1, kNonceSize + valueSize));
    return h.Final();
}

}  // namespace

ObscuredStore::ObscuredStore(PreferenceStore& store) : store_(store) {
    std::optional<std::vector<std::uint8_t>> secret;
    auto text = store_.GetInternal(SecretKey);
    if (text) {
        auto bytes = Base64::Decode(*text);
        // Text that is not base64 or has the wrong length leaves secret empty while text stays
        // set; the messages below tell missing from unreadable by that difference.
        if (bytes && bytes->size() == kSecretSize) secret = std::move(*bytes);
    }
    if (secret) DeriveKeys(*secret);

    // Values encoded under a secret that is gone cannot be read back, and the next save would replace them with
    // defaults: such a store counts as damaged and is kept aside before a fresh record is written.
    int encoded = 0, authentic = 0;
    for (const auto& [key, value] : store_.TextValues()) {
        if (key == SecretKey || !LooksEncoded(value)) continue;
        ++encoded;
        if (secret && Authentic(key, value)) ++authentic;
    }
    // One value that verifies is enough to keep the secret: with 5 encoded and 1 authentic, the
    // other 4 are left for Read to handle one by one.
    if (encoded > 0 && authentic == 0) {
        const std::string reason =
            std::string(!text     ? "the secret of its " + std::to_string(encoded) + " obscured values is missing"
                        : !secret ? "the secret of its " + std::to_string(encoded) + " obscured values is unreadable"
                                  : "the secret verifies none of its " + std::to_string(encoded) + " obscured values");
        // The plain values need no secret and stay; the encoded ones are kept in a copy of the store, then dropped,
        // so that they read as missing (their defaults) and the next save writes fresh ones under a new secret.
        Log::Error("Obscured store: " + reason + "; the store is copied aside before fresh values are written");
        // The copy comes before the deletions. If making it fails, the store blocks its own
        // saving, and later Flush calls write nothing over the file.
        store_.KeepCopyAside(reason);
        // TextValues returns a map by value, so the loop walks a snapshot that DeleteKey does not
        // disturb.
        for (const auto& [key, value] : store_.TextValues())
            if (key != SecretKey && LooksEncoded(value)) store_.DeleteKey(key);
        // Also drops a readable secret that verified nothing, so that the block below replaces it
        // and derives both keys anew.
        secret.reset();
    } else if (!secret && text) {
        Log::Warning(
            "Obscured store: the install's secret is unreadable and no value depends on it; a new one is made");
    }
    if (!secret) {
        secret.emplace(kSecretSize);
        SecureRandom::Fill(*secret);
        store_.SetInternal(SecretKey, Base64::Encode(*secret));
        DeriveKeys(*secret);
    }
}

// The two labels give unrelated keys from one secret. They are part of the stored format: with
// either one changed, existing values no longer verify or decrypt.
void ObscuredStore::DeriveKeys(std::span<const std::uint8_t> secret) {
    encKey_ = HmacSha256::Compute(secret, "quibb obscured store: encryption");
    macKey_ = HmacSha256::Compute(secret, "quibb obscured store: authentication");
}

bool ObscuredStore::LooksEncoded(std::string_view text) {
    auto record = Base64::Decode(text);
    // The emptiness test guards the access to the first byte. A record is 1 + 12 + 4 + 16 = 33
    // bytes for kind 1 and 37 for kind 2.
    return record && !record->empty() && ((*record)[0] == Int32Kind || (*record)[0] == UInt64Kind) &&
           record->size() == 1 + kNonceSize + ValueSize((*record)[0]) + kTagSize;
}

// Logs nothing and copies nothing, unlike Read, so it suits the constructor's count and
// DecodedText. The keys must have been derived before.
bool ObscuredStore::Authentic(std::string_view key, std::string_view text) const {
    auto record = Base64::Decode(text);
    if (!record || !LooksEncoded(text)) return false;
    const std::size_t size = ValueSize((*record)[0]);
    Sha256::Digest tag = Tag(macKey_, key, record->data(), size);
    return EqualTags(tag.data(), record->data() + 1 + kNonceSize + size, kTagSize);
}

void ObscuredStore::Write(std::string_view key, Kind kind, std::uint64_t value) {
    const std::size_t size = ValueSize(kind);
    std::vector<std::uint8_t> record(1 + kNonceSize + size + kTagSize);
    record[0] = kind;
    std::uint8_t* nonce = record.data() + 1;
    std::uint8_t* cipher = nonce + kNonceSize;
    // The order matters from here: the keystream depends on the nonce, and the tag covers both the
    // nonce and the finished ciphertext.
    SecureRandom::Fill(std::span(nonce, kNonceSize));

    Sha256::Digest pad = Keystream(encKey_, key, nonce);
    // Low byte first: 300 (0x012C) as a 32-bit value gives 2C 01 00 00 before the XOR.
    for (std::size_t i = 0; i < size; ++i) cipher[i] = static_cast<std::uint8_t>(value >> (8 * i)) ^ pad[i];
    Sha256::Digest tag = Tag(macKey_, key, record.data(), size);
    std::copy(tag.begin(), tag.begin() + kTagSize, cipher + size);

    store_.SetString(key, Base64::Encode(record));
}

void ObscuredStore::KeepDamaged(std::string_view key) const {
    Log::Warning("Obscured preference \"" + std::string(key) +
                 "\" failed its authenticity check (edited or damaged); using the default");
    // The next save writes the default over it: a copy of the store keeps what it held.
    store_.KeepCopyAside("obscured value \"" + std::string(key) + "\" failed its authenticity check");
}

std::optional<std::uint64_t> ObscuredStore::Read(std::string_view key, Kind kind) const {
    auto text = store_.TryGetString(key);
    if (!text) {
        if (store_.HasKey(key)) KeepDamaged(key);  // present but not text: not ours
        return std::nullopt;
    }
    auto record = Base64::Decode(*text);
    // The same shape test as in LooksEncoded, made on the record already decoded; a change of the
    // format has to reach both.
    if (!record || record->empty() || ((*record)[0] != Int32Kind && (*record)[0] != UInt64Kind) ||
        record->size() != 1 + kNonceSize + ValueSize((*record)[0]) + kTagSize) {
        KeepDamaged(key);
        return std::nullopt;
    }
    const std::uint8_t storedKind = (*record)[0];
    const std::size_t size = ValueSize(storedKind);
    const std::uint8_t* nonce = record->data() + 1;
    const std::uint8_t* cipher = nonce + kNonceSize;
    Sha256::Digest tag = Tag(macKey_, key, record->data(), size);
    if (!EqualTags(tag.data(), cipher + size, kTagSize)) {
        KeepDamaged(key);
        return std::nullopt;
    }
    // The tag covers the kind byte, so a mismatch here means a genuine value saved through the
    // other setter, such as SetInt followed by GetULong. It is not damage, and no copy is kept.
    if (storedKind != kind) {
        Log::Warning("Obscured preference \"" + std::string(key) + "\" holds " + KindName(storedKind) + ", not " +
                     KindName(kind) + "; using the default");
        return std::nullopt;
    }

    Sha256::Digest pad = Keystream(encKey_, key, nonce);
    std::uint64_t value = 0;
    // Widened before the shift, since the XOR yields an int and the shift goes up to 56. For a
    // 32-bit value the upper half stays zero.
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t(cipher[i] ^ pad[i]) << (8 * i);
    return value;
}

std::optional<std::string> ObscuredStore::DecodedText(std::string_view key) const {
    const auto text = store_.TryGetString(key);
    // Read logs and keeps a copy when a check fails; testing the value here first means it is
    // called only for one that verifies.
    if (!text || !LooksEncoded(*text) || !Authentic(key, *text)) return std::nullopt;
    const auto record = Base64::Decode(*text);
    if (!record || record->empty()) return std::nullopt;
    if ((*record)[0] == Int32Kind) {
        const auto v = Read(key, Int32Kind);
        if (v) return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)));
    } else if ((*record)[0] == UInt64Kind) {
        const auto v = Read(key, UInt64Kind);
        if (v) return std::to_string(*v);
    }
    return std::nullopt;
}

std::int32_t ObscuredStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto v = Read(key, Int32Kind);
    return v ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)) : defaultValue;
}

std::uint64_t ObscuredStore::GetULong(std::string_view key, std::uint64_t defaultValue) const {
    auto v = Read(key, UInt64Kind);
    return v ? *v : defaultValue;
}

void ObscuredStore::SetInt(std::string_view key, std::int32_t value) {
    // The cast to unsigned keeps the sign from spreading into 64 bits: -5 travels as 0xFFFFFFFB,
    // and the casts in GetInt turn it back into -5.
    Write(key, Int32Kind, static_cast<std::uint32_t>(value));
}

void ObscuredStore::SetULong(std::string_view key, std::uint64_t value) {
    Write(key, UInt64Kind, value);
}

}  // namespace quibb

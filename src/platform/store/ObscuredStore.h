#pragma once
// Numbers kept in the preference store encoded and authenticated, so that editing the save by hand does not change
// the player's coins or level: a value that was edited, copied from another key, or damaged reads as missing (its
// default) and is logged as tampered, naming the key; since the next save writes over it, a copy of the store is
// kept aside first (PreferenceStore::KeepCopyAside, once per run). HasKey still reports such a key as present.
//
// Values live in table `prefs` beside the plain preferences, each under its own key, as base64 text of
//   kind (1 byte: 1 = 32-bit signed, 2 = 64-bit unsigned) || nonce (12 random bytes, new on every write)
//   || ciphertext (the number, little-endian, 4 or 8 bytes, XOR keystream) || tag (16 bytes)
// with
//   encKey    = HMAC-SHA-256(secret, "quibb obscured store: encryption")
//   macKey    = HMAC-SHA-256(secret, "quibb obscured store: authentication")
//   keystream = HMAC-SHA-256(encKey, key name || 0x00 || nonce || block counter, 4 bytes big-endian, from 0)
//   tag       = first 16 bytes of HMAC-SHA-256(macKey, kind || key name || 0x00 || nonce || ciphertext)
//
// The secret is 32 random bytes made on the first run of an install and kept, base64, among the preference store's
// own values (table `meta`, key "__obscured_store_secret"), so it is out of the game's preferences, survives their
// DeleteAll(), and is committed by the same Flush as the first values it protects. Whoever can read the database can
// read the secret as well, so this stops casual editing of the save, not a determined attacker on the same machine.
// The secret is never logged.
//
// A store that holds encoded values but whose secret is missing, unreadable or verifies none of them has lost what
// those values were: a copy of the store is kept aside (PreferenceStore::KeepCopyAside), with an error in the log,
// the encoded values are dropped (they read as their defaults), and a new secret is made. The plain values, which
// need no secret, stay as they are.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"

namespace quibb {

class ObscuredStore {
public:
    static constexpr const char* SecretKey = "__obscured_store_secret";

    // Reads the install's secret from the store, or makes one (buffered; it is committed with the next Flush of the
    // store), keeping a copy of the store first when its encoded values depend on a secret that is lost. The store
    // must outlive this object.
    explicit ObscuredStore(PreferenceStore& store);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::uint64_t GetULong(std::string_view key, std::uint64_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetULong(std::string_view key, std::uint64_t value);

    bool HasKey(std::string_view key) const { return store_.HasKey(key); }
    // The decimal text of an authentic encoded value of either kind; nothing for a missing or plain value (nothing
    // is logged, so tools may ask about any key).
    std::optional<std::string> DecodedText(std::string_view key) const;
    void DeleteKey(std::string_view key) { store_.DeleteKey(key); }

private:
    using Key = std::array<std::uint8_t, 32>;
    enum Kind : std::uint8_t { Int32Kind = 1, UInt64Kind = 2 };

    void DeriveKeys(std::span<const std::uint8_t> secret);
    static bool LooksEncoded(std::string_view text);
    // Whether an encoded value's tag verifies under the current secret.
    bool Authentic(std::string_view key, std::string_view text) const;
    std::optional<std::uint64_t> Read(std::string_view key, Kind kind) const;
    // A value that failed its check: logged, and kept in a copy of the store before a save writes over it.
    void KeepDamaged(std::string_view key) const;
    void Write(std::string_view key, Kind kind, std::uint64_t value);

    PreferenceStore& store_;
    Key encKey_{};
    Key macKey_{};
};

}  // namespace quibb

/*
 * Checks the number type that keeps its value encoded in memory and the store that keeps such
 * values in a preference file. Values set through ObscuredStore go as text into a PreferenceStore,
 * which holds them back until Flush writes them to SQLite: the game's keys in table prefs, the
 * secret that opens them in table meta. Many tests let both stores go out of scope, alter the file
 * with raw SQL and open it again, then look at values, log lines, notices and kept copies. A
 * PreferenceStore has to exist before the ObscuredStore built on it, and what SQL changes must be
 * changed before the store under test opens.
 */
#include "platform/store/Obscured.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/Base64.h"
#include "platform/store/ObscuredStore.h"
#include "platform/store/StoreTestSupport.h"

namespace quibb {
namespace {

using test::ExecRaw;
using test::QueryRaw;
using test::QuietLog;
using test::TempFolder;
using Rows = std::vector<std::string>;

// Looks for the plain value's bytes at each offset of the object, aligned or not. In an object of
// 16 bytes an 8-byte value is tried at offsets 0 to 8. The bytes are copied out first, because
// reading them through an unsigned char array is allowed for any such type.
template <typename T>
bool BytesContain(const Obscured<T>& o, T plain) {
    unsigned char raw[sizeof o];
    std::memcpy(raw, &o, sizeof o);
    for (std::size_t i = 0; i + sizeof plain <= sizeof raw; ++i)
        if (std::memcmp(raw + i, &plain, sizeof plain) == 0) return true;
    return false;
}

TEST(Obscured, ActsAsAPlainNumberWithoutHoldingItInMemory) {
    Obscured<std::int32_t> level = 1;
    // Reading decodes, the sum is made on the plain number, and the assignment encodes the result
    // again.
    level = level + 1;
    EXPECT_EQ(level, 2);
    for (std::int32_t v :
         {0, -1, 123456789, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        level = v;
        EXPECT_EQ(static_cast<std::int32_t>(level), v);
    }
    Obscured<std::uint64_t> coins = 23000;
    // The sum no longer fits 32 bits, so an encoding that loses the upper half would fail here.
    coins = coins + 1'000'000'000'000ULL;
    EXPECT_EQ(coins.Get(), 1'000'000'023'000ULL);
    coins.Set(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(coins, std::numeric_limits<std::uint64_t>::max());
    EXPECT_GT(coins, 5u);

    // A memory scanner looking for the player's 23000 coins must not find them.
    Obscured<std::uint64_t> scanned = 23000;
    Obscured<std::int32_t> scannedLevel = 23000;
    // The template argument sets the width of the search, 8 bytes here and 4 below, to match how
    // each number would lie in memory.
    EXPECT_FALSE(BytesContain<std::uint64_t>(scanned, 23000));
    EXPECT_FALSE(BytesContain<std::int32_t>(scannedLevel, 23000));
}

TEST(Obscured, EditingTheEncodedBytesIsDetectedAndLoggedOnce) {
    QuietLog quiet;
    LogCapture log;
    Obscured<std::int32_t> level = 7;
    // Copying must give a value that still reads correctly and must not itself count as a change,
    // hence the zero count below.
    Obscured<std::int32_t> copy = level;
    EXPECT_EQ(copy, 7);
    EXPECT_EQ(log.Count("changed in memory"), 0);

    // The object is taken out as bytes, one bit is flipped and the bytes are put back, so none of
    // the class's own operations sees the change.
    unsigned char raw[sizeof level];
    std::memcpy(raw, &level, sizeof level);
    raw[0] ^= 0x01;  // what a cheat tool does to the stored word
    std::memcpy(static_cast<void*>(&level), raw, sizeof level);
    (void)level.Get();
    (void)level.Get();
    // The changed object was read twice, but a value read again and again must not flood the log.
    EXPECT_EQ(log.Count("changed in memory"), 1);
    level = 9;  // a normal write after the edit is trusted again
    EXPECT_EQ(level, 9);
    EXPECT_EQ(log.Count("changed in memory"), 1);
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder. Tests
// that need a second install, or a fresh folder per case, make further ones themselves.
class ObscuredStoreTest : public ::testing::Test {
protected:
    TempFolder dir;
    QuietLog quiet;
};

TEST_F(ObscuredStoreTest, ValuesRoundTripAcrossRestartsAndAreNotReadableInTheFile) {
    {
        // The inner scope closes the database at its end. What is read after it comes from the
        // file, as after a restart.
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        store.SetULong("penezi_ulong", 23000);
        store.SetULong("diamanty", std::numeric_limits<std::uint64_t>::max());
        store.SetInt("current_level", 1);
        store.SetInt("current_xp", std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(store.GetULong("penezi_ulong"), 23000u);  // buffered, not yet flushed
        ASSERT_TRUE(prefs.Flush().Ok());
    }
    PreferenceStore prefs(dir.Path());
    ObscuredStore store(prefs);
    EXPECT_EQ(store.GetULong("penezi_ulong"), 23000u);
    EXPECT_EQ(store.GetULong("diamanty"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(store.GetInt("current_level"), 1);
    EXPECT_EQ(store.GetInt("current_xp"), std::numeric_limits<std::int32_t>::min());
    // A key that was never written gives the caller's default and is not reported as present.
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_FALSE(store.HasKey("missing"));

    const std::string text = prefs.GetString("penezi_ulong");
    EXPECT_TRUE(Base64::Decode(text)) << text;
    EXPECT_EQ(text.find("23000"), std::string::npos);
    // Each write takes a fresh nonce, so equal values do not give equal texts.
    store.SetULong("again", 23000);
    EXPECT_NE(prefs.GetString("again"), text);
}

TEST_F(ObscuredStoreTest, EditedOrForeignValuesReadAsDefaultAndAreLoggedByKey) {
    std::string secret;
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        store.SetULong("penezi_ulong", 23000);
        store.SetULong("diamanty", 999999);
        store.SetInt("current_level", 50);
        store.SetInt("ticket_bundle_version", 3);
        ASSERT_TRUE(prefs.Flush().Ok());
        // Kept so that the log lines can be searched for it further down.
        secret = prefs.GetInternal(ObscuredStore::SecretKey).value_or("");
    }
    // The edits are a changed character, another key's genuine text, a value of a plain type, a
    // shortened text and one that is not Base64. If the text from "diamanty" were accepted, 23000
    // would turn into 999999, so a value has to be tied to its key. The cut to 24 characters
    // leaves six whole groups of four, a length that Base64 itself accepts.
    struct Case {
        const char* key;
        std::function<void(PreferenceStore&)> edit;
    } cases[] = {
        {"penezi_ulong",
         [](PreferenceStore& p) {
             // The replacement always differs from what was there and stays within the Base64
             // alphabet, so the text still decodes. Character 20 opens the sixth group of four and
             // so changes byte 15 of the decoded value.
             std::string t = p.GetString("penezi_ulong");
             t[20] = t[20] == 'A' ? 'B' : 'A';
             p.SetString("penezi_ulong", t);
         }},
        {"penezi_ulong", [](PreferenceStore& p) { p.SetString("penezi_ulong", p.GetString("diamanty")); }},
        {"penezi_ulong", [](PreferenceStore& p) { p.SetInt("penezi_ulong", 99999999); }},
        {"current_level",
         [](PreferenceStore& p) { p.SetString("current_level", p.GetString("current_level").substr(0, 24)); }},
        {"current_level", [](PreferenceStore& p) { p.SetString("current_level", "not base64 at all"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case edits its own copy of the folder, so one edit cannot affect the next.
        TempFolder copy;
        std::filesystem::copy(dir.Path(), copy.Path(), std::filesystem::copy_options::recursive);
        PreferenceStore prefs(copy.Path());
        c.edit(prefs);
        LogCapture log;
        ObscuredStore store(prefs);
        // Only the edited key may fall back to its default. For a "current_level" case this still
        // reads 23000 and the level reads 1; for the others it is 7 and 50.
        EXPECT_EQ(store.GetULong("penezi_ulong", 7), std::string(c.key) == "penezi_ulong" ? 7u : 23000u);
        EXPECT_EQ(store.GetInt("current_level", 1), std::string(c.key) == "current_level" ? 1 : 50);
        // A damaged value is still a present one, so HasKey does not hide it.
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\""));
        EXPECT_TRUE(log.Contains("authenticity"));
        for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

    // A value of the other width is a code mistake, not an edit: it reads as the default with its own warning.
    PreferenceStore prefs(dir.Path());
    ObscuredStore store(prefs);
    LogCapture log;
    // "diamanty" was saved with 64 bits and "ticket_bundle_version" with 32, and both are read
    // here with the other width.
    EXPECT_EQ(store.GetInt("diamanty", -1), -1);
    EXPECT_EQ(store.GetULong("ticket_bundle_version", 8), 8u);
    EXPECT_EQ(log.Count("not a 32-bit value"), 1);
    EXPECT_EQ(log.Count("not a 64-bit value"), 1);
    EXPECT_FALSE(log.Contains("authenticity"));
}

TEST_F(ObscuredStoreTest, ValuesAreBoundToTheirInstall) {
    TempFolder other;
    std::string foreign;
    {
        PreferenceStore prefs(other.Path());
        ObscuredStore store(prefs);
        // Saved under the same key name as below, so a refusal can only come from the install's
        // secret and not from the key.
        store.SetULong("penezi_ulong", 1'000'000'000);
        foreign = prefs.GetString("penezi_ulong");
    }
    PreferenceStore prefs(dir.Path());
    ObscuredStore store(prefs);
    store.SetULong("penezi_ulong", 23000);
    // The secret can be read back before any flush, like other buffered values.
    EXPECT_TRUE(prefs.GetInternal(ObscuredStore::SecretKey));
    prefs.SetString("penezi_ulong", foreign);  // a save copied in from another install
    LogCapture log;
    // The result equals the default passed in. What matters is that the billion from the other
    // install is not returned.
    EXPECT_EQ(store.GetULong("penezi_ulong", 23000), 23000u);
    EXPECT_TRUE(log.Contains("authenticity"));
}

TEST_F(ObscuredStoreTest, PrefsHoldsOnlyTheGamesKeysAndTheSecretLandsWithTheFirstValues) {
    const auto file = dir / PreferenceStore::FileName;
    PreferenceStore prefs(dir.Path());
    ObscuredStore store(prefs);
    store.SetULong("penezi_ulong", 23000);
    store.SetInt("current_level", 1);
    prefs.SetInt("newVersion", 1);
    // Two values are set and a secret is in use, yet the file has none of it before the flush.
    EXPECT_TRUE(QueryRaw(file, "SELECT key FROM meta").empty());
    ASSERT_TRUE(prefs.Flush().Ok());
    // The secret must not show up among the game's keys. The sort makes the row order fixed for
    // the comparison.
    EXPECT_EQ(QueryRaw(file, "SELECT key FROM prefs ORDER BY key"),
              (Rows{"current_level", "newVersion", "penezi_ulong"}));
    EXPECT_EQ(QueryRaw(file, "SELECT key FROM meta"), Rows{ObscuredStore::SecretKey});
}

// Files written before the secret had its own table keep it in `prefs`. Building one from a current file keeps the
// values exactly as the secret protects them.
TEST_F(ObscuredStoreTest, SecretKeptInPrefsByAnEarlierVersionIsMovedOutAndStillOpensTheValues) {
    const auto file = dir / PreferenceStore::FileName;
    std::string secret;
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        store.SetULong("penezi_ulong", 23000);
        store.SetInt("current_level", 12);
        ASSERT_TRUE(prefs.Flush().Ok());
        secret = prefs.GetInternal(ObscuredStore::SecretKey).value_or("");
    }
    // Puts the secret's row back into prefs, where the older layout had it. Each case then removes
    // or outdates the one in meta.
    ExecRaw(file, "INSERT INTO prefs SELECT key, value FROM meta");
    struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"no meta table", "DROP TABLE meta"},
        // An earlier version that runs after the move does not see the secret in meta, makes one in prefs and
        // writes every value with it; that one is what opens the save.
        {"stale secret in meta", "UPDATE meta SET value = 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder copy;
        std::filesystem::copy(dir.Path(), copy.Path(), std::filesystem::copy_options::recursive);
        const auto copied = copy / PreferenceStore::FileName;
        // Must run before the store opens, because opening is what moves the secret.
        ExecRaw(copied, c.sql);
        LogCapture log;
        {
            PreferenceStore prefs(copy.Path());
            // Moved at open, before anything else is written.
            EXPECT_EQ(QueryRaw(copied, "SELECT key FROM prefs ORDER BY key"), (Rows{"current_level", "penezi_ulong"}));
            // The secret found in prefs wins. In the stale case it has replaced the different one
            // that meta held.
            EXPECT_EQ(QueryRaw(copied, "SELECT value FROM meta"), Rows{secret});
            ObscuredStore store(prefs);
            EXPECT_EQ(store.GetULong("penezi_ulong"), 23000u);
            EXPECT_EQ(store.GetInt("current_level"), 12);
            EXPECT_FALSE(prefs.HasPendingWrites()) << "the secret was made anew";
        }
        // Opened a second time, prefs no longer has the secret, so the values can be read only
        // with the one now in meta.
        PreferenceStore prefs(copy.Path());
        ObscuredStore store(prefs);
        EXPECT_EQ(store.GetULong("penezi_ulong"), 23000u);
        EXPECT_FALSE(log.Contains("authenticity"));
    }
}

TEST_F(ObscuredStoreTest, SecretMoveThatFailsAtOpenIsDoneByTheNextFlushEvenAfterDeleteAll) {
    const auto file = dir / PreferenceStore::FileName;
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        store.SetInt("current_level", 12);
        ASSERT_TRUE(prefs.Flush().Ok());
    }
    // Leaves the secret in prefs alone, so the next open has a move to do.
    ExecRaw(file, "INSERT INTO prefs SELECT key, value FROM meta; DELETE FROM meta");

    // Another connection holds the write lock, so the move at open cannot be written.
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &blocker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. Other
    // connections can still read, so the store opens and only its move fails.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    PreferenceStore prefs(dir.Path());
    // Released right after the open, so that the later flush is able to write.
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    EXPECT_TRUE(log.Contains("moving the store's own values"));
    // A failed move leaves meta as it was.
    EXPECT_EQ(QueryRaw(file, "SELECT count(*) FROM meta"), Rows{"0"});

    ObscuredStore store(prefs);
    // The secret is used even though it could not be moved; making a new one would cut off every
    // value already saved.
    EXPECT_EQ(store.GetInt("current_level"), 12);
    EXPECT_FALSE(prefs.HasPendingWrites()) << "the secret was made anew";
    // DeleteAll comes while the secret's move is still outstanding. If it dropped the secret too,
    // the 13 written next could not be read after a reopen.
    prefs.DeleteAll();
    store.SetInt("current_level", 13);
    ASSERT_TRUE(prefs.Flush().Ok());
    // The flush has finished the move as well: the secret's old row is gone from prefs and now
    // sits in meta.
    EXPECT_EQ(QueryRaw(file, "SELECT key FROM prefs"), Rows{"current_level"});
    EXPECT_EQ(QueryRaw(file, "SELECT key FROM meta"), Rows{ObscuredStore::SecretKey});
    PreferenceStore reopened(dir.Path());
    EXPECT_EQ(ObscuredStore(reopened).GetInt("current_level"), 13);
    EXPECT_FALSE(log.Contains("authenticity"));
}

TEST_F(ObscuredStoreTest, DeleteAllKeepsTheSecret) {
    const auto file = dir / PreferenceStore::FileName;
    std::string secret;
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        store.SetInt("current_level", 4);
        ASSERT_TRUE(prefs.Flush().Ok());
        secret = prefs.GetInternal(ObscuredStore::SecretKey).value_or("");
        prefs.DeleteAll();
        ASSERT_TRUE(prefs.Flush().Ok());
        // The value is gone, so the default comes back. The same store object then goes on writing
        // with the secret it already has.
        EXPECT_EQ(store.GetInt("current_level", -1), -1);
        store.SetInt("current_level", 5);
        ASSERT_TRUE(prefs.Flush().Ok());
    }
    // The same secret after two more flushes, the first of which wrote the deletion.
    EXPECT_EQ(QueryRaw(file, "SELECT value FROM meta"), Rows{secret});
    {
        LogCapture log;
        PreferenceStore prefs(dir.Path());
        EXPECT_EQ(ObscuredStore(prefs).GetInt("current_level"), 5);
        EXPECT_FALSE(log.Contains("authenticity"));
    }
}

// Values whose secret is lost cannot be read back: they are kept in a copy of the store, never only overwritten by
// defaults, while the plain values, which need no secret, stay.
TEST_F(ObscuredStoreTest, ValuesWhoseSecretIsLostAreKeptInACopyAndThePlainValuesStay) {
    // The secret is missing, unreadable, or well formed but not the one the values were written
    // with. All three must end the same way.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"deleted", "DELETE FROM meta"},
        {"not base64", "UPDATE meta SET value = '*** not a secret ***'"},
        {"another secret", "UPDATE meta SET value = 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const auto file = folder / PreferenceStore::FileName;
        {
            PreferenceStore prefs(folder.Path());
            ObscuredStore store(prefs);
            store.SetInt("current_level", 40);
            store.SetULong("penezi_ulong", 777777);
            // These two go straight into the preference store, so they do not depend on the
            // secret.
            prefs.SetInt("sounds", 0);
            prefs.SetString("unlockedTap", "0|99|100|101|7");
            ASSERT_TRUE(prefs.Flush().Ok());
        }
        ExecRaw(file, c.sql);
        // Taken after the SQL, which touches meta alone, and before the reopen. The copy is
        // compared with these rows at the end.
        const Rows before = QueryRaw(file, "SELECT value FROM prefs ORDER BY key");

        LogCapture log;
        PreferenceStore prefs(folder.Path());
        ObscuredStore store(prefs);
        EXPECT_EQ(store.GetInt("current_level", 1), 1);
        EXPECT_EQ(store.GetULong("penezi_ulong", 23000), 23000u);
        EXPECT_FALSE(log.Contains("authenticity")) << "values known to be lost are not reported one by one";
        EXPECT_EQ(prefs.GetInt("sounds", 1), 0) << "a plain value was reset";
        EXPECT_EQ(prefs.GetString("unlockedTap"), "0|99|100|101|7");
        // Two values are lost, but one copy of the whole store covers both, so there is a single
        // notice.
        ASSERT_EQ(prefs.Notices().size(), 1u);
        EXPECT_EQ(prefs.Notices()[0].kind, PreferenceStore::Notice::Kind::CopyKept);
        // Writing over a lost value is allowed now, since the copy already holds the old text.
        store.SetInt("current_level", 1);
        ASSERT_TRUE(prefs.Flush().Ok());

        // The level and the word must be found in the same line; an error about something else
        // does not count.
        bool errorLogged = false;
        for (const auto& [level, line] : log.Lines())
            if (level == LogLevel::Error && line.find("secret") != std::string::npos) errorLogged = true;
        EXPECT_TRUE(errorLogged);
        ASSERT_TRUE(std::filesystem::exists(folder / "prefs.sqlite.bad"));
        EXPECT_EQ(QueryRaw(folder / "prefs.sqlite.bad", "SELECT value FROM prefs ORDER BY key"), before);
        PreferenceStore reopened(folder.Path());
        // The value written after the loss reads back, so the replacement secret was saved along
        // with it.
        EXPECT_EQ(ObscuredStore(reopened).GetInt("current_level"), 1);
        EXPECT_EQ(reopened.GetInt("sounds", 1), 0);
    }
}

TEST_F(ObscuredStoreTest, ADamagedValueIsKeptInACopyBeforeTheSaveThatWritesOverIt) {
    const auto file = dir / PreferenceStore::FileName;
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        store.SetULong("penezi_ulong", 32000);
        store.SetInt("current_level", 12);
        store.SetInt("current_xp", 5000);
        ASSERT_TRUE(prefs.Flush().Ok());
    }
    // One character of a value changed on disk.
    auto damage = [&](const char* key) {
        // The key and the text are placed into the SQL as they are. That works because Base64 has
        // no quote character and the keys are fixed names from this test. at(0) throws if the row
        // is missing.
        std::string text = QueryRaw(file, std::string("SELECT value FROM prefs WHERE key = '") + key + "'").at(0);
        text[20] = text[20] == 'A' ? 'B' : 'A';
        ExecRaw(file, std::string("UPDATE prefs SET value = '") + text + "' WHERE key = '" + key + "'");
    };
    damage("penezi_ulong");
    damage("current_level");
    // The damaged texts as they stand on disk, which the copy has to match exactly.
    const Rows damaged = QueryRaw(file, "SELECT value FROM prefs ORDER BY key");
    QuietLog quiet;
    LogCapture log;
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        EXPECT_EQ(store.GetULong("penezi_ulong", 23000), 23000u);
        EXPECT_EQ(store.GetInt("current_level", 1), 1);
        // The undamaged neighbour still opens, so the secret is good and only the two changed
        // values are at fault.
        EXPECT_EQ(store.GetInt("current_xp"), 5000);
        EXPECT_TRUE(log.Contains("\"penezi_ulong\" failed its authenticity check"));
        EXPECT_TRUE(log.Contains("kept a copy of the store as " + (dir / "prefs.sqlite.bad").string()));
        ASSERT_EQ(prefs.Notices().size(), 1u) << "one copy serves every damaged value of the run";
        store.SetULong("penezi_ulong", 23000);
        store.SetInt("current_level", 1);
        ASSERT_TRUE(prefs.Flush().Ok());
    }
    // Had the copy been made after the flush, it would hold the defaults instead of the damaged
    // texts.
    EXPECT_EQ(QueryRaw(dir / "prefs.sqlite.bad", "SELECT value FROM prefs ORDER BY key"), damaged);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.bad.1"));

    // Where no copy can be made, nothing is written over the damaged value.
    std::filesystem::remove(dir / "prefs.sqlite.bad");
    // The other two values were rewritten above and are valid again, so this is the only damaged
    // one in the second run.
    damage("current_xp");
    const Rows again = QueryRaw(file, "SELECT value FROM prefs ORDER BY key");
    // A folder that is not empty cannot be replaced by a file, so making the copy fails.
    std::filesystem::create_directories(dir / "prefs.sqlite.bad" / "in-the-way");
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        EXPECT_EQ(store.GetInt("current_xp", 0), 0);
        store.SetInt("current_xp", 0);
        // The damaged text in the file is the last one there is. The flush has to fail as a whole
        // rather than write 0 over it.
        EXPECT_FALSE(prefs.Flush().Ok());
    }
    EXPECT_EQ(QueryRaw(file, "SELECT value FROM prefs ORDER BY key"), again);
}

// The counterpart to the lost-secret test: here no value depended on the secret, so there is
// nothing to keep and no reason for a copy.
TEST_F(ObscuredStoreTest, AnUnreadableSecretWithNoValuesBehindItIsSimplyMadeAnew) {
    const auto file = dir / PreferenceStore::FileName;
    {
        PreferenceStore prefs(dir.Path());
        ObscuredStore store(prefs);
        prefs.SetInt("sounds", 0);
        ASSERT_TRUE(prefs.Flush().Ok());
    }
    ExecRaw(file, "UPDATE meta SET value = 'garbled'");
    PreferenceStore prefs(dir.Path());
    ObscuredStore store(prefs);
    EXPECT_EQ(prefs.GetInt("sounds", 1), 0);
    // The new secret is made when the store is built and waits for the next flush, which is why a
    // write is pending although nothing was set.
    EXPECT_TRUE(prefs.HasPendingWrites()) << "no new secret";
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.bad"));
}

}  // namespace
}  // namespace quibb

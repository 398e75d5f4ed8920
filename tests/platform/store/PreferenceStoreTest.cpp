/*
 * Runs the store against real files in temporary folders and judges it by its answers, its flush
 * results, its log and the bytes it leaves on disk. A usual test prepares or harms the folder,
 * opens a store, reads and writes through it, and then opens another store on the same folder,
 * because values read from the first one may come from its buffer. Inner blocks matter: leaving
 * one destroys the store, which writes what is still buffered and closes the file. Helpers that
 * write a record or capture a live log serve the tests of read errors, foreign logs and refused
 * saves. Where a file must be kept, its bytes are taken beforehand and compared at the end.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/FaultVfs.h"
#include "platform/store/StoreTestSupport.h"
#include "support/HangGuard.h"

namespace quibb {
namespace {

using test::QuietLog;
using test::TempFolder;

using test::ExecRaw;
using test::QueryRaw;

// "k" + std::to_string(i) trips a false -Wrestrict in g++ 12; appending does not.
std::string NumberedKey(const char* prefix, int i) {
    std::string key = prefix;
    key += std::to_string(i);
    return key;
}

TEST(PreferenceStore, TypedValuesSurviveReopenAndMissingKeysGiveDefaults) {
    TempFolder dir;
    // This text is used as a key and as a value. Pasted into a statement it would end the quoted
    // string and drop the table; it comes back whole only if both are handled as data.
    const std::string hostile = "'); DROP TABLE prefs; --";
    {
        PreferenceStore store(dir.Path() / "nested" / "data");  // the folder is created
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("sounds", 1);
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("slot_RoiRatio", 0.85f);
        store.SetString("profilePlayerName", "Ján Žltý 🎟");
        store.SetString(hostile, hostile);
        store.SetString("empty", "");
        ASSERT_TRUE(store.Flush().Ok());
    }
    PreferenceStore store(dir.Path() / "nested" / "data");
    EXPECT_EQ(store.GetInt("sounds"), 1);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    // Exact equality is meant. 0.85 has no exact binary form, so a value stored as shortened
    // decimal text could come back as a neighbouring float, while a float widened to a double and
    // narrowed again is unchanged.
    EXPECT_EQ(store.GetFloat("slot_RoiRatio"), 0.85f);
    EXPECT_EQ(store.GetString("profilePlayerName"), "Ján Žltý 🎟");
    EXPECT_EQ(store.GetString(hostile), hostile);
    EXPECT_TRUE(store.HasKey("empty"));
    // The default "x" tells a stored empty text from a missing key: a store that treated the two
    // alike would answer "x" here.
    EXPECT_EQ(store.GetString("empty", "x"), "");

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "-1"), "-1");
}

// A default string view has no data pointer; as a key it must name the same row as "" (not match nothing).
TEST(PreferenceStore, AnEmptyKeyReadsBackHoweverItIsSpelled) {
    TempFolder dir;
    {
        PreferenceStore store(dir.Path());
        store.SetString(std::string_view(), "saved");
        ASSERT_TRUE(store.Flush().Ok());
    }
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.GetString(std::string_view()), "saved");
    EXPECT_EQ(store.GetString(""), "saved");
    // The empty key was written as a preference, so the internal values must not have it: the two
    // kinds do not share rows even for this key.
    EXPECT_EQ(store.GetInternal(std::string_view()), std::nullopt);
}

TEST(PreferenceStore, WritesAreBufferedUntilFlushAndReadsSeeThem) {
    TempFolder dir;
    PreferenceStore writer(dir.Path());
    writer.SetInt("a", 1);
    writer.SetString("b", "two");
    // Deleting a key that was never stored is buffered with the two writes and must not make the
    // flush below fail.
    writer.DeleteKey("never-stored");
    EXPECT_EQ(writer.GetInt("a"), 1);
    EXPECT_TRUE(writer.HasPendingWrites());
    {
        // A second store on the same folder, opened while the first still holds its buffer, shows
        // what has really reached the file.
        PreferenceStore other(dir.Path());
        EXPECT_FALSE(other.HasKey("a")) << "a buffered write reached the file before Flush";
    }
    ASSERT_TRUE(writer.Flush().Ok());
    EXPECT_FALSE(writer.HasPendingWrites());
    {
        PreferenceStore other(dir.Path());
        EXPECT_EQ(other.GetInt("a"), 1);
        EXPECT_EQ(other.GetString("b"), "two");
    }
    // Changes still buffered when the store goes away are not lost.
    {
        // No Flush is called here. The value gets to the file because the destructor writes the
        // buffer at the end of this block.
        PreferenceStore store(dir.Path());
        store.SetInt("late", 7);
    }
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("late"), 7);
}

TEST(PreferenceStore, ValueOfAnotherTypeReadsAsDefaultWithWarning) {
    TempFolder dir;
    {
        PreferenceStore store(dir.Path());
        store.SetInt("count", 5);
        store.SetString("name", "Anonymous");
        store.SetFloat("ratio", 1.0f);
        ASSERT_TRUE(store.Flush().Ok());
    }
    // These rows go in through SQLite directly, after the store has closed. 4294967296 is 2 to the
    // power 32, so cutting it to 32 bits would give 0 instead of a refusal; 1e300 is a valid
    // double but far beyond the largest float, about 3.4e38.
    ExecRaw(dir / PreferenceStore::FileName,
            "INSERT INTO prefs VALUES ('big', 4294967296), ('blob', x'00ff'), ('huge', 1e300)");
    QuietLog quiet;
    LogCapture log;
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    // 1.0 is a whole number, yet it was stored as a float, so the integer read gives the default.
    // Values are not converted between types, in this direction or in the next line's.
    EXPECT_EQ(store.GetInt("ratio", -1), -1);
    EXPECT_EQ(store.GetFloat("count", 2.0f), 2.0f);
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetString("blob", "d"), "d");
    EXPECT_EQ(store.GetFloat("huge", 3.0f), 3.0f);
    // The warnings must name the key in quotes, so the search includes them; each of the six
    // refused reads above has to leave its own.
    for (const char* key : {"\"count\"", "\"name\"", "\"ratio\"", "\"big\"", "\"blob\"", "\"huge\""})
        EXPECT_TRUE(log.Contains(key)) << key;
    // HasKey asks whether the row exists, not whether a getter can read it, so a blob counts as
    // present.
    EXPECT_TRUE(store.HasKey("blob"));
    // The right type still reads normally, and a buffered write of another type is judged the same way.
    EXPECT_EQ(store.GetInt("count"), 5);
    // The file still holds the integer 5 while the buffer holds a text. The integer read must give
    // -1: falling back to the stored 5 would return a value that has already been replaced.
    store.SetString("count", "five");
    EXPECT_EQ(store.GetInt("count", -1), -1);
}

TEST(PreferenceStore, DeleteKeyAndDeleteAll) {
    TempFolder dir;
    {
        PreferenceStore store(dir.Path());
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        ASSERT_TRUE(store.Flush().Ok());
        // The row is in the file by now, so the buffered deletion has to hide it from reads at
        // once, before the next flush removes it.
        store.DeleteKey("drop");
        EXPECT_FALSE(store.HasKey("drop"));
        EXPECT_TRUE(store.HasKey("keep"));
        ASSERT_TRUE(store.Flush().Ok());
    }
    {
        PreferenceStore store(dir.Path());
        EXPECT_FALSE(store.HasKey("drop"));
        // The same holds for the whole table: "keep" is still stored when the next line asks for
        // it, and must already read as gone.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("keep"));
        store.SetInt("after", 3);  // a write after DeleteAll in the same batch survives it
        ASSERT_TRUE(store.Flush().Ok());
    }
    PreferenceStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("keep"));
    EXPECT_EQ(store.GetInt("after"), 3);
}

TEST(PreferenceStore, InternalValuesAreKeptApartFromThePreferencesAndSurviveDeleteAll) {
    TempFolder dir;
    const auto file = dir / PreferenceStore::FileName;
    using Rows = std::vector<std::string>;
    {
        PreferenceStore store(dir.Path());
        store.SetInt("sounds", 1);
        store.SetInternal("secret", "s1");
        EXPECT_EQ(store.GetInternal("secret"), "s1");
        // Neither side sees the other: an internal value is no preference, and a preference cannot
        // be read as an internal value.
        EXPECT_FALSE(store.HasKey("secret"));
        EXPECT_FALSE(store.GetInternal("sounds"));
        EXPECT_TRUE(QueryRaw(file, "SELECT key FROM meta").empty()) << "an internal write reached the file early";
        ASSERT_TRUE(store.Flush().Ok());
        EXPECT_EQ(QueryRaw(file, "SELECT key FROM prefs"), Rows{"sounds"});
        EXPECT_EQ(QueryRaw(file, "SELECT key FROM meta"), Rows{"secret"});

        store.DeleteAll();
        // Checked before the flush and again from a new store further down, so neither the
        // buffered clearing nor the written one may touch internal values.
        EXPECT_EQ(store.GetInternal("secret"), "s1");
        ASSERT_TRUE(store.Flush().Ok());
        EXPECT_TRUE(QueryRaw(file, "SELECT key FROM prefs").empty());
    }
    ExecRaw(file, "INSERT INTO meta VALUES ('number', 5)");
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.GetInternal("secret"), "s1");
    EXPECT_FALSE(store.GetInternal("number")) << "only texts are read";
    EXPECT_FALSE(store.GetInternal("missing"));
}

TEST(PreferenceStore, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
    // Each damage function gets a path where no file exists yet and must leave one there. The
    // store that is tested opens it afterwards.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"not a database", [](const std::filesystem::path& f) { test::WriteAllText(f, std::string(8192, 'x')); }},
        {"wrong schema", [](const std::filesystem::path& f) { ExecRaw(f, "CREATE TABLE prefs (a INTEGER, b)"); }},
        {"prefs is a view", [](const std::filesystem::path& f) { ExecRaw(f, "CREATE VIEW prefs AS SELECT 1, 2"); }},
        {"meta of another schema",
         [](const std::filesystem::path& f) {
             ExecRaw(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); CREATE TABLE meta (key TEXT, value)");
         }},
        {"corrupt page",
         [](const std::filesystem::path& f) {
             {
                 // This store is closed at the end of the block without a Flush. Its destructor
                 // saves the 400 values, and closing the last connection moves the log into the
                 // main file, so the bytes read next are the complete database.
                 PreferenceStore store(f.parent_path());
                 for (int i = 0; i < 400; ++i) store.SetString(NumberedKey("key", i), std::string(40, 'v'));
             }
             // Scribble over the second page (a b-tree page of the table or its index).
             std::string bytes = test::ReadAll(f);
             // A failed ASSERT returns from this lambda only, not from the test. More than 8192
             // bytes means that the second page, bytes 4096 to 8191, is wholly there.
             ASSERT_GT(bytes.size(), 8192u);
             // Bytes 4104 to 4295 are overwritten. The first 8 bytes of the page header stay, so
             // the page keeps its type while the cell pointers behind it turn to nonsense. The
             // pattern is fixed: for 4104 the product is 151848, whose low byte is 40.
             for (std::size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = static_cast<char>(i * 37);
             test::WriteAllText(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir / PreferenceStore::FileName;
        c.damage(file);
        const std::string damaged = test::ReadAll(file);
        // With the name already taken, the store has to move this older copy on to
        // "prefs.sqlite.bad.1" before it can set the new damage aside.
        test::WriteAllText(dir / "prefs.sqlite.bad", "an older bad copy");

        QuietLog quiet;
        // Capturing starts after the damage was done, so messages from the store used to make the
        // corrupt page cannot satisfy the checks below.
        LogCapture log;
        {
            PreferenceStore store(dir.Path());
            EXPECT_TRUE(store.IsOpen());
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Flush().Ok());
        }
        EXPECT_TRUE(log.Contains("damaged")) << "nothing logged";
        EXPECT_TRUE(log.Contains("prefs.sqlite.bad"));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of bytes, which
        // EXPECT_EQ would do.
        EXPECT_TRUE(test::ReadAll(dir / "prefs.sqlite.bad") == damaged) << "the damaged file was not kept as it was";
        EXPECT_EQ(test::ReadAll(dir / "prefs.sqlite.bad.1"), "an older bad copy") << "earlier evidence was replaced";
        EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("fresh"), 1);
    }
}

TEST(PreferenceStore, EachDamageIsKeptUnderItsOwnNameUpToTheBoundOldestDroppedFirst) {
    TempFolder dir;
    const auto file = dir / PreferenceStore::FileName;
    QuietLog quiet;
    // Two more than are kept, so that dropping happens twice. With a bound of 3, for example,
    // damages 0 to 4 are made, the rounds 3 and 4 each drop one, and copies 4, 3 and 2 remain.
    const int damages = PreferenceStore::KeptDamagedCopies + 2;
    for (int i = 0; i < damages; ++i) {
        // Replaces the good file left by the previous round. That round's store is already
        // destroyed, so nothing holds the file open or writes to it later.
        test::WriteAllText(file, "damage " + std::to_string(i) + std::string(8192, 'x'));
        LogCapture log;
        PreferenceStore store(dir.Path());
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(log.Contains("dropped the oldest damaged copy"), i >= PreferenceStore::KeptDamagedCopies) << i;
    }
    // The newest is prefs.sqlite.bad, the older ones follow in order; the two oldest are gone.
    for (int k = 0; k < PreferenceStore::KeptDamagedCopies; ++k) {
        const std::string name = k == 0 ? "prefs.sqlite.bad" : "prefs.sqlite.bad." + std::to_string(k);
        // Eight characters cover "damage " and one digit, which fits as long as the bound is at
        // most 8. With a bound of 3, the plain name holds damage 4, ".1" holds 3 and ".2" holds 2.
        EXPECT_EQ(test::ReadAll(dir / name).substr(0, 8), "damage " + std::to_string(damages - 1 - k)) << name;
    }
    EXPECT_FALSE(
        std::filesystem::exists(dir / ("prefs.sqlite.bad." + std::to_string(PreferenceStore::KeptDamagedCopies))));
}

// A store of many pages, so that its reads at open are many and each can be the one that fails.
void WriteRecord(const std::filesystem::path& folder) {
    PreferenceStore store(folder);
    store.SetInt("coins", 777777);
    // 300 values of 40 bytes are 12000 bytes, which need at least three pages of 4096 before keys
    // and index are counted.
    for (int i = 0; i < 300; ++i) store.SetString(NumberedKey("key", i), std::string(40, 'v'));
    // A failure here marks the test as failed but returns from this helper only; the caller goes
    // on.
    ASSERT_TRUE(store.Flush().Ok());
}

TEST(PreferenceStore, AReadErrorAtAnyPointOfTheOpenIsRetriedAndTheRecordKept) {
    TempFolder dir;
    WriteRecord(dir.Path());
    // Installed after the record is written, so that writing is not disturbed, and kept outside
    // the blocks below so that it outlives the stores opened while it is in place.
    test::FaultVfs vfs;
    int reads = 0;
    {
        PreferenceStore store(dir.Path());
        ASSERT_EQ(store.GetInt("coins"), 777777);
        // This healthy pass, an open and one value read, sets how many rounds follow: with 12
        // reads, for example, the loop fails read 1, then read 2, up to read 12, each on a fresh
        // store.
        reads = vfs.Reads();
    }
    ASSERT_GT(reads, 3);
    QuietLog quiet;
    for (int n = 1; n <= reads; ++n) {
        SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(reads) + " fails");
        // Must come before the store is constructed, since the reads to be failed begin in its
        // constructor.
        vfs.FailNthRead(n);
        const int failuresBefore = vfs.Failures();
        PreferenceStore store(dir.Path());
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("coins"), 777777);
        EXPECT_EQ(store.GetString("key299"), std::string(40, 'v'));
        EXPECT_FALSE(store.IsReadOnlyRun());
        // Saving must work after the retry as well. The second save puts 777777 back, which the
        // next round expects to find.
        store.SetInt("coins", 777778);
        EXPECT_TRUE(store.Flush().Ok());
        store.SetInt("coins", 777777);
        EXPECT_TRUE(store.Flush().Ok());
        // Exactly one more failure shows that the chosen read took place and failed; without this,
        // a round whose fault never struck would pass while proving nothing.
        EXPECT_EQ(vfs.Failures(), failuresBefore + 1) << "the fault was not met";
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.bad")) << "a read error was taken for damage";
    }
}

TEST(PreferenceStore, ReadErrorsThatPersistLeaveTheFileAsItWasAndSaveNothingOverIt) {
    // From the first page every read fails (nothing opens); from the third, the schema reads and some values do.
    for (std::int64_t offset : {std::int64_t{0}, std::int64_t{2 * 4096}}) {
        SCOPED_TRACE("reads fail from byte " + std::to_string(offset));
        TempFolder dir;
        WriteRecord(dir.Path());
        const auto file = dir / PreferenceStore::FileName;
        const std::string before = test::ReadAll(file);
        {
            // The faults end with this block, so the store opened afterwards reads normally and
            // can show that the record is intact.
            test::FaultVfs vfs;
            vfs.FailReadsFrom(offset);
            QuietLog quiet;
            LogCapture log;
            PreferenceStore store(dir.Path());
            EXPECT_TRUE(store.IsReadOnlyRun());
            EXPECT_FALSE(store.OpenError().Ok());
            EXPECT_TRUE(log.Contains("read errors")) << "nothing logged";
            // ASSERT rather than EXPECT, because the next line indexes the list and would read
            // past its end if it were empty.
            ASSERT_EQ(store.Notices().size(), 1u) << "the player is not told";
            EXPECT_EQ(store.Notices()[0].kind, PreferenceStore::Notice::Kind::ReadErrors);
            // The answers are ignored, since they depend on which pages can be read. What counts
            // is that these failing reads do not lead the store to set the file aside or write to
            // it.
            for (int i = 0; i < 300; ++i) (void)store.GetString(NumberedKey("key", i));
            store.SetInt("coins", 23000);
            StoreResult r = store.Flush();
            EXPECT_EQ(r.status, StoreStatus::Failed);
            EXPECT_NE(r.message.find("nothing is saved"), std::string::npos) << r.message;
            // The refused write stays buffered, so the destructor meets it again at the end of
            // this block. The byte comparison below therefore covers closing as well as flushing.
            EXPECT_TRUE(store.HasPendingWrites());
        }
        EXPECT_TRUE(test::ReadAll(file) == before) << "the file was written";
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.bad")) << "a read error was taken for damage";
        PreferenceStore healed(dir.Path());
        EXPECT_EQ(healed.GetInt("coins"), 777777);
        EXPECT_FALSE(healed.IsReadOnlyRun());
    }
}

TEST(PreferenceStore, AFifoInPlaceOfTheFileOrItsLogIsRefusedWithoutWaitingAndLeftAlone) {
    // Each open would otherwise wait for a writer at the other end of the FIFO, or read from it for ever.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-journal"}) {
        SCOPED_TRACE(name);
        TempFolder dir;
        // When the FIFO takes the database's own name there can be no record; for the two side
        // files a real record is written first and must stay as it was.
        const bool record = std::string_view(name) != "prefs.sqlite";
        if (record) WriteRecord(dir.Path());
        const std::string before = record ? test::ReadAll(dir / PreferenceStore::FileName) : "";
        // mkfifo fails if the name exists, so this also relies on the closed store having left no
        // log file behind.
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
        QuietLog quiet;
        test::HangGuard guard;
        {
            PreferenceStore store(dir.Path());
            store.SetInt("coins", 5);
            EXPECT_FALSE(store.Flush().Ok()) << "a store behind a FIFO saved";
        }
        EXPECT_EQ(std::filesystem::status(dir / name).type(), std::filesystem::file_type::fifo);
        if (record) {
            EXPECT_TRUE(test::ReadAll(dir / PreferenceStore::FileName) == before) << "the record was written";
        }
    }
}

// The bytes of a store's write-ahead log while its commits are still in it (the store is open), as a crash leaves it.
std::string LiveLog(const std::filesystem::path& folder, const std::function<void(PreferenceStore&)>& fill) {
    PreferenceStore store(folder);
    fill(store);
    EXPECT_TRUE(store.Flush().Ok());
    // The log must be read while the store is open: closing the last connection copies it into the
    // database and deletes it. The returned string is built before the local store is destroyed.
    return test::ReadAll(folder / "prefs.sqlite-wal");
}

std::string LiveLogOfAnotherApplication(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table has the name and columns of the store's own, so its log cannot be told apart by
    // the shape of the data it carries.
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                           "INSERT INTO prefs VALUES ('coins', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Read before sqlite3_close, which would fold the log into the database and remove it.
    std::string log = test::ReadAll(file.string() + "-wal");
    sqlite3_close(db);
    return log;
}

TEST(PreferenceStore, AWriteAheadLogOfAnotherDatabaseIsSetAsideAndTheRecordKept) {
    TempFolder other;
    const struct {
        const char* name;
        std::string log;
    } cases[] = {
        {"another install's store", LiveLog(other / "install", [](PreferenceStore& s) { s.SetInt("coins", 20000); })},
        {"another application's database", LiveLogOfAnotherApplication(other / "app.sqlite")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A log's header takes 32 bytes, so anything longer holds at least part of a page; a bare
        // header would have nothing to replay and the case would test nothing.
        ASSERT_GT(c.log.size(), 32u);
        TempFolder dir;
        {
            PreferenceStore store(dir.Path());
            store.SetInt("coins", 32000);
            store.SetInternal("secret", "mine");
            ASSERT_TRUE(store.Flush().Ok());
        }
        // Planted after the store closed, when 32000 is already in the main file. If this log were
        // replayed, the read below could give 20000 or 1, depending on the case.
        test::WriteAllText(dir / "prefs.sqlite-wal", c.log);
        QuietLog quiet;
        LogCapture log;
        {
            PreferenceStore store(dir.Path());
            EXPECT_EQ(store.GetInt("coins"), 32000) << "the other database's log was replayed";
            EXPECT_EQ(store.GetInternal("secret"), "mine");
            ASSERT_EQ(store.Notices().size(), 1u);
            EXPECT_EQ(store.Notices()[0].kind, PreferenceStore::Notice::Kind::LogSetAside);
            EXPECT_EQ(store.Notices()[0].file, (dir / "prefs.sqlite-wal.bad").string());
            // Setting the log aside must leave a store that can save. The value 32001 is read back
            // through a new store at the end.
            store.SetInt("coins", 32001);
            EXPECT_TRUE(store.Flush().Ok());
        }
        EXPECT_TRUE(log.Contains("is not its own")) << "nothing logged";
        EXPECT_TRUE(test::ReadAll(dir / "prefs.sqlite-wal.bad") == c.log) << "the log was not kept as it was";
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.bad")) << "the record itself was set aside";
        EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("coins"), 32001);
    }
}

TEST(PreferenceStore, ADatabaseOfAnotherApplicationIsSetAsideNotAdoptedAndAnEarlierStoreIsAdopted) {
    const struct {
        const char* name;
        const char* sql;
        bool adopted;
    } cases[] = {
        {"tables of its own", "CREATE TABLE notes (id INTEGER PRIMARY KEY, text); INSERT INTO notes VALUES (1, 'x')",
         false},
        {"the store's tables and one more",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); CREATE TABLE meta (key TEXT PRIMARY KEY, value);"
         "CREATE TABLE extra (a); INSERT INTO prefs VALUES ('coins', 5)",
         false},
        {"another application id",
         "PRAGMA application_id = 1234; CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES "
         "('coins', 5)",
         false},
        {"a user version of its own",
         "PRAGMA user_version = 7; CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES "
         "('coins', 5)",
         false},
        {"an earlier version's store",
         "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES "
         "('coins', 5)",
         true},
        {"an empty database", "PRAGMA journal_mode=WAL", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir / PreferenceStore::FileName;
        ExecRaw(file, c.sql);
        const std::string before = test::ReadAll(file);
        QuietLog quiet;
        LogCapture log;
        {
            PreferenceStore store(dir.Path());
            ASSERT_TRUE(store.IsOpen());
            // Only the earlier store yields 5. The empty database is adopted too but has no coins,
            // and three of the refused files do hold 5, so getting -1 there shows that their rows
            // were not taken over.
            EXPECT_EQ(store.GetInt("coins", -1), c.adopted && std::string_view(c.name) != "an empty database" ? 5 : -1);
            // An adopted file brings no notice, a refused one brings at least one.
            EXPECT_EQ(store.Notices().empty(), c.adopted);
            store.SetInt("saved", 1);
            ASSERT_TRUE(store.Flush().Ok());
        }
        if (c.adopted) {
            EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.bad"));
        } else {
            EXPECT_TRUE(log.Contains("not the game's")) << "nothing logged";
            EXPECT_TRUE(test::ReadAll(dir / "prefs.sqlite.bad") == before) << "the other database was changed";
        }
        // Either way the store's own file now carries its mark, and a later open keeps what it saved.
        EXPECT_EQ(QueryRaw(file, "PRAGMA application_id"),
                  std::vector<std::string>{std::to_string(PreferenceStore::ApplicationId)});
        EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("saved"), 1);
    }
}

TEST(PreferenceStore, AFolderThatCannotBeWrittenIsReadAsItIsAndNothingIsSavedOverIt) {
    TempFolder dir;
    const auto data = dir / "data", empty = dir / "empty";
    WriteRecord(data);
    std::filesystem::create_directories(empty);
    const std::string before = test::ReadAll(data / PreferenceStore::FileName);
    for (const auto& [folder, record] : {std::pair{data, true}, std::pair{empty, false}}) {
        SCOPED_TRACE(folder.filename().string());
        // The init captures are needed because C++17 does not let a lambda capture structured
        // bindings by name. The checks report as text, where an empty string means that all
        // passed.
        auto failure = test::RunOnReadOnlyFolder(folder, [&, folder = folder, record = record]() -> std::string {
            QuietLog quiet;
            PreferenceStore store(folder);
            if (!store.IsReadOnlyRun()) return "not a read-only run";
            // The default differs from the record, so the two folders give different answers:
            // 777777 from the written one and 23000 from the empty one.
            if (store.GetInt("coins", 23000) != (record ? 777777 : 23000)) return "the record was not read as it is";
            if (store.Notices().size() != 1 || store.Notices()[0].kind != PreferenceStore::Notice::Kind::FolderReadOnly)
                return "the player is not told";
            store.SetInt("coins", 1);
            if (store.Flush().Ok()) return "a save was reported as done";
            return "";
        });
        if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
        EXPECT_EQ(*failure, "");
    }
    EXPECT_TRUE(test::ReadAll(data / PreferenceStore::FileName) == before);
    EXPECT_EQ(PreferenceStore(data).GetInt("coins"), 777777);
}

TEST(PreferenceStore, ARecordThatCannotBeOpenedForWantOfRoomIsKeptAndNothingIsSavedOverIt) {
    TempFolder dir;
    const auto data = dir / "data";
    // The filesystem has 1 MiB (1 << 20 bytes). The record is written inside the lambda, while
    // there is room, and the filler then takes what is left.
    auto failure = test::RunOnTinyFilesystem(dir.Path(), 1 << 20, [&]() -> std::string {
        QuietLog quiet;
        WriteRecord(data);
        const std::string before = test::ReadAll(data / PreferenceStore::FileName);
        test::FillUp(dir / "filler");
        {
            PreferenceStore store(data);
            if (!store.IsReadOnlyRun()) return "not a read-only run";
            if (!store.OpenError().IsDiskFull()) return "no room is not told apart: " + store.OpenError().message;
            if (store.Notices().size() != 1 || store.Notices()[0].kind != PreferenceStore::Notice::Kind::NoRoom)
                return "the player is not told";
            store.SetInt("coins", 23000);
            const StoreResult r = store.Flush();
            // The failed open is reported as a full disk, but this save must not be: it is refused
            // because the record was never loaded, and freeing space does not change that for this
            // store, as the next flush shows.
            if (r.Ok() || r.IsDiskFull()) return "a save that must not be tried reported " + r.message;
            std::filesystem::remove(dir / "filler");
            if (store.Flush().Ok()) return "a later save wrote over the record";
        }
        // Read after the block has destroyed the store, so a write made on closing would be
        // noticed too.
        if (test::ReadAll(data / PreferenceStore::FileName) != before) return "the record was written";
        return "";
    });
    if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*failure, "");
}

TEST(PreferenceStore, DamagedFileThatCannotBeMovedAsideIsKeptAndEveryFlushFails) {
    TempFolder dir;
    const auto file = dir / PreferenceStore::FileName;
    const std::string damaged(8192, 'x');
    test::WriteAllText(file, damaged);
    // A folder in the way makes the rename fail.
    std::filesystem::create_directories(dir / "prefs.sqlite.bad" / "in-the-way");
    QuietLog quiet;
    LogCapture log;
    PreferenceStore store(dir.Path());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains("could not be moved aside"));
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    StoreResult r = store.Flush();
    EXPECT_EQ(r.status, StoreStatus::Failed);
    EXPECT_NE(r.message.find("damaged"), std::string::npos) << r.message;
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_TRUE(test::ReadAll(file) == damaged) << "the damaged file was changed";

    // Once the way is clear, the next Flush moves it aside and saves.
    std::filesystem::remove_all(dir / "prefs.sqlite.bad");
    // Flush tries the open again, so the same store object recovers: it moves the damage aside,
    // creates a new file and writes the coins it had kept in memory.
    ASSERT_TRUE(store.Flush().Ok());
    EXPECT_TRUE(test::ReadAll(dir / "prefs.sqlite.bad") == damaged);
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("coins"), 5);
}

TEST(PreferenceStore, UnopenableStoreWorksFromMemoryAndFlushReportsUntilItCanOpen) {
    TempFolder dir;
    const auto data = dir / "data";
    // A plain file at the folder's path keeps the folder from being created, so there is no
    // database to open and nothing that could be damaged.
    test::WriteAllText(data, "a file where the data folder should be");
    QuietLog quiet;
    LogCapture log;
    PreferenceStore store(data);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains("could not be opened"));
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    StoreResult r = store.Flush();
    EXPECT_EQ(r.status, StoreStatus::Failed);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "data.bad")) << "an unopenable store is not damage";

    std::filesystem::remove(data);
    // No save exists at this point, so starting from memory loses nothing and the late open may
    // write. The next test has a save appear in the meantime, and there the flush must fail.
    ASSERT_TRUE(store.Flush().Ok());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(PreferenceStore(data).GetInt("coins"), 5);
}

TEST(PreferenceStore, StoreThatOpensLateNeverOverwritesASaveItDidNotLoad) {
    TempFolder dir;
    const auto data = dir / "data";
    test::WriteAllText(data, "not a folder");
    QuietLog quiet;
    PreferenceStore late(data);  // starts from defaults
    late.SetInt("coins", 23000);

    std::filesystem::remove(data);
    {
        PreferenceStore saved(data);  // the player's real save appears
        saved.SetInt("coins", 999);
        ASSERT_TRUE(saved.Flush().Ok());
    }
    // The store can open the file now, but its 23000 was set without knowledge of the 999 stored
    // there. Writing would replace the real save, so it reports failure and keeps its change
    // buffered.
    StoreResult r = late.Flush();
    EXPECT_EQ(r.status, StoreStatus::Failed);
    EXPECT_TRUE(late.HasPendingWrites());
    EXPECT_EQ(PreferenceStore(data).GetInt("coins"), 999);
}

TEST(PreferenceStore, DiskFullFlushIsReportedAndKeepsEverythingForRetry) {
    TempFolder dir;
    auto failure = test::RunOnTinyFilesystem(dir.Path(), 1 << 20, [&]() -> std::string {
        QuietLog quiet;
        const auto data = dir / "data";
        // Held by pointer so that it can be destroyed in the middle of the lambda, before the
        // final check opens the file again.
        auto store = std::make_unique<PreferenceStore>(data);
        store->SetInt("before", 1);
        if (!store->Flush().Ok()) return "first flush failed";
        test::FillUp(dir / "filler");

        // 45 values of 4000 bytes are 180000 bytes, which cannot fit once the filler has used up
        // the space.
        for (int i = 0; i < 45; ++i) store->SetString(NumberedKey("k", i), std::string(4000, 'x'));
        store->SetInt("before", 2);
        store->SetInternal("secret", "s");
        StoreResult r = store->Flush();
        if (r.status != StoreStatus::DiskFull) return "expected disk full, got: " + r.message;
        if (r.message.empty()) return "no message";
        if (!store->HasPendingWrites() || store->GetString("k44").size() != 4000 || store->GetInt("before") != 2)
            return "buffered writes were dropped";
        {
            PreferenceStore other(data);
            // All changes of a flush stand or fall together: the old value 1 is still there, and
            // neither the first new key nor the internal value got through.
            if (other.GetInt("before") != 1 || other.HasKey("k0") || other.GetInternal("secret"))
                return "a failed save left part of its writes";
        }
        std::filesystem::remove(dir / "filler");
        // Nothing is set again before this retry, so whatever it saves comes from the buffer that
        // the failed flush left intact.
        r = store->Flush();
        if (!r.Ok()) return "retry failed: " + r.message;
        store.reset();
        PreferenceStore reopened(data);
        if (reopened.GetInt("before") != 2 || reopened.GetString("k44").size() != 4000 ||
            reopened.GetInternal("secret") != "s")
            return "retry lost data";
        return "";
    });
    if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*failure, "");
}

}  // namespace
}  // namespace quibb

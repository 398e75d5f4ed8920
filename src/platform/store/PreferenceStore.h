#pragma once
// The game's preference store: typed key-value pairs kept in SQLite (`prefs.sqlite` in the data folder, table
// `prefs` with `key` TEXT PRIMARY KEY and `value`). Table `prefs` holds the game's preferences and nothing else; the
// store's own values (the obscured store's secret) live in table `meta` of the same shape, which DeleteAll() leaves
// alone. Writes to both are buffered in memory until Flush(), which commits them all in one transaction (WAL,
// synchronous=FULL), so a save of the whole player record, together with the secret that protects it, lands
// entirely or not at all. Reads see buffered writes.
//
// Earlier versions kept the obscured store's secret in `prefs` under "__obscured_store_secret". Opening such a file
// moves that row into `meta` in one transaction; should that write fail, the row is still read from `prefs` and the
// move is made by the next Flush(), in the same transaction as its writes.
//
// The store knows its own files. Its header carries ApplicationId and, in the user version, a random id of the store
// made when the file is created; every commit writes the first page, where both live, so every commit in the
// write-ahead log carries them too. Before SQLite opens the file (and would replay any log beside it, whoever wrote
// it), the header and the log are read as bytes (SqliteFileCheck): a log with a commit that does not carry the mark
// is another database's and is moved aside to `prefs.sqlite-wal.bad` (the store itself is kept), and a database
// with another application id, another user version, or tables other than the store's is another application's
// and is moved aside like a damaged one; neither is replayed, adopted or written into. A file without a mark that
// holds only the store's tables (an earlier version's store) or nothing at all is the store's and is marked.
//
// A store that is damaged on disk (not a database, failing its integrity check, or with another schema) is moved
// aside to `prefs.sqlite.bad` and replaced by an empty one, so the game still starts. Earlier damaged copies are
// never replaced: they move up to `prefs.sqlite.bad.1`, `.bad.2`, ..., up to KeptDamagedCopies names, and only the
// oldest beyond that is dropped (logged). Missing tables are created. What was set aside is listed in Notices(),
// for the game to tell the player.
//
// Damage is judged only on a file that read without I/O errors: the file is opened through a VFS that counts them
// (SqliteIoWatch). An open that met I/O errors is tried again; when they persist, the store opens the file read-only,
// the game runs from what could be read, and nothing is written over the file for the rest of the run (every
// Flush() fails and says why). A read of a value that keeps failing on an I/O error does the same. When the file is
// there but cannot be opened for another reason (no room for the log's index, no permission, not a regular file),
// the run starts from defaults and nothing is saved over the file either. A data folder that cannot be written is
// read as it is (immutable: without the log an earlier run may have left) and nothing is saved. When there is no
// file yet and it cannot be made (disk full, no folder), the store works from memory and every Flush() tries to
// open it again and reports the failure; when it opens later and already holds saved values, those are kept and
// this run's writes (which started from defaults) are refused. A failed Flush() keeps the buffered writes for a
// later retry. Each run that saves nothing is listed in Notices() as well, so that the player is told.
//
// Main thread only. Keys and values always travel as bound parameters.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/Files.h"
#include "platform/base/StoreResult.h"
#include "platform/store/SqliteFileCheck.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quibb {

class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";
    // How many damaged copies are kept: prefs.sqlite.bad (the newest) and prefs.sqlite.bad.1 to .bad.4.
    static constexpr int KeptDamagedCopies = quibb::KeptDamagedCopies;
    // The application id in the header of the store's files ("QUIB"); the user version holds the store's own id.
    static constexpr std::uint32_t ApplicationId = 0x51554942;

    // Opens (or creates) dataFolder/prefs.sqlite; creates the folder when it is missing.
    explicit PreferenceStore(std::filesystem::path dataFolder);
    // Flushes what is still buffered; a failure is logged.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A missing key gives the default. A key that holds another type (or an integer outside 32 bits) also gives
    // the default, with a warning naming the key.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The text under key, or nothing when the key is missing or holds another type; logs nothing.
    std::optional<std::string> TryGetString(std::string_view key) const;
    // The value under key in the type it is stored as (an integer, a float kept as a double, or a text); nothing
    // when the key is missing or holds something the store never writes. Logs nothing.
    using Value = std::variant<std::int64_t, double, std::string>;
    std::optional<Value> GetValue(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Clears the preferences (table `prefs`); the store's own values stay.
    void DeleteAll();

    // The store's own values (table `meta`), for the storage classes rather than the game. GetInternal gives
    // nothing when the key is missing or does not hold a text. SetInternal is buffered like the other writes.
    std::optional<std::string> GetInternal(std::string_view key) const;
    void SetInternal(std::string_view key, std::string_view value);

    // Commits the buffered writes in one transaction. On failure nothing of them is stored, they stay buffered, and
    // the result says whether the disk was full.
    StoreResult Flush();

    // Keeps a copy of what the file holds now under the next damaged copy's name (prefs.sqlite.bad, earlier copies
    // moving up), for values that could not be read and are about to be written over (the obscured store's values
    // whose secret is lost or whose check failed); the store itself goes on. One copy per run serves every such
    // value. Returns false when no copy is needed (nothing is written over the file this run) or none could be made;
    // nothing is then written over the file for the rest of the run.
    bool KeepCopyAside(const std::string& reason);

    // The text values of table `prefs` by key, as reads see them (buffered writes included).
    std::map<std::string, std::string, std::less<>> TextValues() const;

    bool HasPendingWrites() const { return clearAll_ || !pending_.empty() || !pendingInternal_.empty(); }
    // Whether the database file is open; false means the store works from memory until a Flush() can open it.
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& FilePath() const { return path_; }
    // Why the file could not be opened at start (Ok when it opened); DiskFull when there was no room for it, e.g.
    // for the shared-memory index of the write-ahead log.
    const StoreResult& OpenError() const { return startError_; }
    // Whether this run writes nothing over the file (read errors, or a file that could not be set aside).
    bool IsReadOnlyRun() const { return !writeBlock_.Ok(); }
    // Why, in a read-only run (what every Flush() returns); Ok otherwise.
    const StoreResult& ReadOnlyReason() const { return writeBlock_; }

    // What the player should hear of the store, in the order it happened (the game tells them at start).
    struct Notice {
        enum class Kind {
            SetAside,     // the file was damaged or not the game's: kept as `file`, an empty store started
            LogSetAside,  // a write-ahead log beside the file was not its own: kept as `file`, the store kept
            CopyKept,     // values that could not be read were kept in the copy `file` before being written over
            // Nothing is saved this run (IsReadOnlyRun); `file` names the store, or the folder for FolderReadOnly.
            ReadErrors,      // reads of the file failed: the run shows what could be read
            NoRoom,          // the file could not be opened for want of room: the run starts from defaults
            FolderReadOnly,  // the data folder cannot be written: the run shows the file as it is
            Unusable,        // the file could not be opened, moved aside or copied: the run may show defaults
        } kind;
        std::string file;
    };
    const std::vector<Notice>& Notices() const { return notices_; }

private:
    // Value of a row as SQLite typed it; monostate stands for NULL, blobs and anything else we never write.
    using Stored = std::variant<std::monostate, std::int64_t, double, std::string>;
    // Foreign: a database of another application (or another copy of a store's mark); ForeignLog: a store whose
    // write-ahead log is not its own.
    enum class OpenOutcome { Opened, Damaged, Foreign, ForeignLog, Failed };
    // Immutable: read-only without lock, log or index, for a folder that cannot be written.
    enum class OpenMode { Normal, ReadOnly, Immutable };
    static bool IsUnusable(OpenOutcome o) {
        return o == OpenOutcome::Damaged || o == OpenOutcome::Foreign || o == OpenOutcome::ForeignLog;
    }

    bool Open();
    OpenOutcome TryOpen(std::string& reason, OpenMode mode);
    void Close();
    // Moves the file (and its log) aside as `what` ("damaged", "not the game's"); false when it could not be moved.
    bool MoveUnusableAside(const std::string& what, const std::string& reason);
    bool MoveForeignLogAside(const std::string& reason);
    std::filesystem::path LogPath() const { return path_.string() + "-wal"; }
    // Adds a notice unless the same one is there (an open tried again at every Flush() meets it again).
    void AddNotice(Notice::Kind kind, std::string file) const;
    bool PrepareStatements();
    bool HasLegacyRows() const;
    bool MoveLegacyRows();
    StoreResult SqliteFailure(std::string_view what) const;
    std::optional<Stored> Lookup(std::string_view key) const;
    std::optional<Stored> ReadRow(sqlite3_stmt* select, std::string_view key) const;
    void WarnWrongType(std::string_view key, const Stored& value, std::string_view wanted) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* selectInternal_ = nullptr;
    sqlite3_stmt* upsertInternal_ = nullptr;
    sqlite3_stmt* adoptLegacy_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // Writes the first page with the store's mark; part of every commit.
    sqlite3_stmt* markPage_ = nullptr;
    // The file's header as it was before SQLite opened it, and the store's own id (its user version).
    sqlite_file::Header header_;
    std::uint32_t storeId_ = 0;
    mutable std::vector<Notice> notices_;
    // The copy KeepCopyAside made this run, if any.
    std::string copyKept_;
    StoreResult openError_;
    // openError_ as the first open left it.
    StoreResult startError_;
    // Not Ok while nothing may be written over the file this run; Flush() returns it.
    mutable StoreResult writeBlock_;

    // Buffered writes: a value to store, or nullopt for a deletion. clearAll_ means DeleteAll() ran since the last
    // commit, so the table's rows no longer count.
    std::map<std::string, std::optional<Stored>, std::less<>> pending_;
    bool clearAll_ = false;
    std::map<std::string, std::string, std::less<>> pendingInternal_;
    // An earlier version's row is still in `prefs` because moving it at open failed; the next Flush() moves it.
    bool legacyRows_ = false;
    // False while this run works from memory because the file could not be opened at start: what it reads are
    // defaults, not the saved values.
    bool inSyncWithFile_ = false;
};

}  // namespace quibb

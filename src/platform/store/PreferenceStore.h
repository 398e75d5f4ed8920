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
// A store that is damaged on disk (not a database, failing its integrity check, or with another schema) is moved
// aside to `prefs.sqlite.bad` and replaced by an empty one, so the game still starts. Missing tables are created.
// When the file cannot be opened for another reason (permissions, disk full) the store works from memory and every
// Flush() tries to open it again and reports the failure; when it opens later and already holds saved values, those
// are kept and this run's writes (which started from defaults) are refused. A failed Flush() keeps the buffered
// writes for a later retry.
//
// Main thread only. Keys and values always travel as bound parameters.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/StoreResult.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quibb {

class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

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

    bool HasPendingWrites() const { return clearAll_ || !pending_.empty() || !pendingInternal_.empty(); }
    // Whether the database file is open; false means the store works from memory until a Flush() can open it.
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    // Value of a row as SQLite typed it; monostate stands for NULL, blobs and anything else we never write.
    using Stored = std::variant<std::monostate, std::int64_t, double, std::string>;
    enum class OpenOutcome { Opened, Damaged, Failed };

    bool Open();
    OpenOutcome TryOpen(std::string& reason);
    void Close();
    void MoveDamagedAside(const std::string& reason);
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
    StoreResult openError_;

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

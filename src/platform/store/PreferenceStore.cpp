#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/store/ObscuredStore.h"
#include "platform/store/SecureRandom.h"
#include "platform/store/SqliteFileCheck.h"
#include "platform/store/SqliteIoWatch.h"

namespace quibb {

namespace {

// An open that meets I/O errors is tried this many times in all before the store settles for reading what it can.
constexpr int kOpenAttempts = 3;
constexpr auto kRetryDelay = std::chrono::milliseconds(100);
// A read of one value that fails on an I/O error is tried this many times.
constexpr int kReadAttempts = 3;

bool IsIoErrorCode(int rc) {
    return (rc & 0xff) == SQLITE_IOERR;
}

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

const char* TypeName(const std::variant<std::monostate, std::int64_t, double, std::string>& v) {
    switch (v.index()) {
        case 1:
            return "an integer";
        case 2:
            return "a float";
        case 3:
            return "a text";
        default:
            return "another kind of value";
    }
}

// Runs a statement that returns at most one interesting text cell (PRAGMAs); stores the first row's first column.
int QueryFirstText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (text) out = reinterpret_cast<const char*>(text);
            first = false;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int QueryFirstInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out = 0;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(stmt, 0);
        rc = SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

constexpr const char* kCreatePrefs = "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);";
constexpr const char* kCreateMeta = "CREATE TABLE meta (key TEXT PRIMARY KEY, value);";

// The schema objects of a file that are not the store's own tables and their key indexes, named; empty when none.
int ForeignObjects(sqlite3* db, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name FROM sqlite_master WHERE NOT ("
                                "(type = 'table' AND name IN ('prefs', 'meta')) OR (type = 'index' AND name IN "
                                "('sqlite_autoindex_prefs_1', 'sqlite_autoindex_meta_1'))) ORDER BY name",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    int n = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (++n <= 3) out += std::string(out.empty() ? "" : ", ") + (type ? type : "") + " " + (name ? name : "");
    }
    if (n > 3) out += " and " + std::to_string(n - 3) + " more";
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A path as the path of a file: URI (RFC 3986): anything but unreserved characters and slashes percent-encoded.
std::string UriPath(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path.string()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A store's own id: random, positive as a 32-bit signed number (the user version is one).
std::uint32_t NewStoreId() {
    std::uint32_t id = 0;
    while (id == 0) {
        std::uint8_t bytes[4];
        SecureRandom::Fill(bytes);
        id = ((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
              bytes[3]) &
             0x7fffffffu;
    }
    return id;
}

// Rows that earlier versions kept in `prefs` and that belong in `meta`.
constexpr const char* kLegacyInternalKeys[] = {ObscuredStore::SecretKey};

enum class TableShape { Missing, KeyValue, Other };

// Finds out whether `table` is a table of exactly (key TEXT PRIMARY KEY, value with no declared type). `what` says
// what is wrong with another one.
int ReadTableShape(sqlite3* db, const char* table, TableShape& shape, std::string& what) {
    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    std::string type;
    bool found = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!found) type = text ? text : "";
        found = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    if (!found) {
        shape = TableShape::Missing;
        return SQLITE_OK;
    }
    if (type != "table") {
        shape = TableShape::Other;
        what = std::string(table) + " is a " + type;
        return SQLITE_OK;
    }

    rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    int columns = 0;
    bool keyOk = false, valueOk = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++columns;
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        auto declared = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        int pk = sqlite3_column_int(stmt, 2);
        std::string_view n = name ? name : "", t = declared ? declared : "";
        if (n == "key" && EqualsIgnoreCase(t, "text") && pk == 1) keyOk = true;
        // No declared type: a type affinity would turn texts such as "123" into numbers behind our back.
        if (n == "value" && pk == 0 && (t.empty() || EqualsIgnoreCase(t, "blob"))) valueOk = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    shape = columns == 2 && keyOk && valueOk ? TableShape::KeyValue : TableShape::Other;
    if (shape == TableShape::Other) what = std::string("wrong schema of table ") + table;
    return SQLITE_OK;
}

// Step a cached statement to completion and make it ready for the next use.
int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder)), path_(folder_ / FileName) {
    inSyncWithFile_ = Open();
    // No room stays told apart when it is why nothing is saved.
    startError_ = writeBlock_.Ok() || openError_.IsDiskFull() ? openError_ : writeBlock_;
}

PreferenceStore::~PreferenceStore() {
    if (HasPendingWrites()) {
        StoreResult r = Flush();
        if (!r.Ok()) Log::Error("Preference store: unsaved changes lost at shutdown: " + r.message);
    }
    Close();
}

bool PreferenceStore::Open() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string reason;
    // A data folder that cannot be written (a read-only medium, no permission): nothing can be saved, so the file is
    // only read, as it is (a write-ahead log left beside it cannot be replayed without writing, and is not read).
    const int access = ::access(folder_.c_str(), W_OK) == 0 ? 0 : errno;
    if (access == EROFS || access == EACCES || access == EPERM) {
        writeBlock_ = {StoreStatus::Failed, "the data folder " + folder_.string() + " cannot be written (" +
                                                std::strerror(access) + "); nothing is saved this run"};
        AddNotice(Notice::Kind::FolderReadOnly, folder_.string());
        if (std::filesystem::exists(path_, ec) && TryOpen(reason, OpenMode::Immutable) == OpenOutcome::Opened) {
            Log::Error(writeBlock_.message + "; the game runs from the saved values");
            openError_ = StoreResult::Success();
            return true;
        }
        Close();
        openError_ = writeBlock_;
        Log::Error(writeBlock_.message + "; the game runs from its defaults");
        return false;
    }
    OpenOutcome outcome = OpenOutcome::Failed;
    bool ioErrors = false;
    // A failed integrity check proves damage only when every read behind it worked; a read that failed (a bad
    // sector, a flaky disk, a file system under stress) proves nothing, so the open is tried again.
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        const std::uint64_t before = sqlite_io::IoErrorCount();
        outcome = TryOpen(reason, OpenMode::Normal);
        ioErrors = sqlite_io::IoErrorCount() != before;
        if (outcome == OpenOutcome::Opened || !ioErrors) break;
        Close();
        Log::Warning("Preference store " + path_.string() + ": I/O error while opening (" + reason + ")" +
                     (attempt < kOpenAttempts ? "; trying again" : ""));
        if (attempt < kOpenAttempts) std::this_thread::sleep_for(kRetryDelay);
    }
    // No room (for the shared-memory index, say) is not a read error: the store works from memory as below and
    // every Flush() tries again, refusing to replace a record it did not read.
    const bool diskFull = outcome == OpenOutcome::Failed && openError_.IsDiskFull();
    if (outcome != OpenOutcome::Opened && ioErrors && !diskFull) {
        // The errors persist: read what can be read, and write nothing over a file this run could not read whole.
        const std::string ioReason = reason;
        writeBlock_ = {StoreStatus::Failed, "the preference store " + path_.string() + " had read errors at start (" +
                                                ioReason + "); nothing is saved over it this run"};
        AddNotice(Notice::Kind::ReadErrors, path_.string());
        outcome = TryOpen(reason, OpenMode::ReadOnly);
        if (outcome == OpenOutcome::Opened) {
            Log::Error("Preference store " + path_.string() + ": read errors persist (" + ioReason +
                       "); the game runs from what could be read and saves nothing over the file this run");
            openError_ = StoreResult::Success();
            return true;
        }
        Close();
        openError_ = writeBlock_;
        Log::Error(writeBlock_.message + "; the game runs from its defaults");
        return false;
    }
    if (IsUnusable(outcome)) {
        Close();
        if (outcome == OpenOutcome::ForeignLog)
            MoveForeignLogAside(reason);
        else
            MoveUnusableAside(outcome == OpenOutcome::Damaged ? "damaged" : "not the game's", reason);
        outcome = TryOpen(reason, OpenMode::Normal);
        // Still there: it could not be moved aside. Flush() reports this instead of a success.
        if (IsUnusable(outcome))
            openError_ = {StoreStatus::Failed,
                          std::string(outcome == OpenOutcome::Damaged ? "the store is damaged ("
                                                                      : "the store is not the game's (") +
                              reason + ") and could not be moved aside"};
    }
    if (outcome == OpenOutcome::Opened) {
        openError_ = StoreResult::Success();
        return true;
    }
    Close();
    // A file that is there (not empty) but does not open (no room for the log's index, no permission, not a regular
    // file) holds the player's record as far as anyone knows: nothing of this run, which starts from defaults, is
    // saved over it. With no file yet, or an empty one, there is nothing to keep and every Flush() tries again.
    if (IsUnusable(outcome)) {
        AddNotice(Notice::Kind::Unusable, path_.string());
    } else if (header_.state != sqlite_file::Header::State::Missing) {
        writeBlock_ = {StoreStatus::Failed,
                       "the preference store " + path_.string() + " could not be opened (" + openError_.message +
                           "); the values it holds are kept and nothing is saved over it this run"};
        AddNotice(openError_.IsDiskFull() ? Notice::Kind::NoRoom : Notice::Kind::Unusable, path_.string());
        Log::Error(writeBlock_.message + "; the game runs from its defaults");
        return false;
    }
    // openError_ was filled by TryOpen; with no file yet the store keeps working from memory.
    Log::Error("Preference store " + path_.string() + " could not be opened (" + openError_.message + ")" +
               (openError_.IsDiskFull() ? ": the disk is full" : "") +
               "; changes are kept in memory and saving will be retried");
    return false;
}

PreferenceStore::OpenOutcome PreferenceStore::TryOpen(std::string& reason, OpenMode mode) {
    auto fail = [&](std::string_view what) {
        openError_ = SqliteFailure(what);
        reason = openError_.message;
        return OpenOutcome::Failed;
    };
    auto damaged = [&](std::string why) {
        reason = std::move(why);
        return OpenOutcome::Damaged;
    };
    // A read-only run moves nothing aside: what is not the store's is not read either.
    auto refuse = [&] {
        openError_ = {StoreStatus::Failed, "the file is not the game's (" + reason + ")"};
        reason = openError_.message;
        return OpenOutcome::Failed;
    };

    const bool readOnly = mode != OpenMode::Normal;
    // Whose files these are is looked at before SQLite opens them: SQLite would replay a log of another database
    // into this one, and a database of another application is not to be written into.
    header_ = sqlite_file::ReadHeader(path_);
    if (header_.state == sqlite_file::Header::State::Sqlite && header_.applicationId != 0 &&
        header_.applicationId != ApplicationId) {
        reason = "it is a database of another application (application id " + Hex(header_.applicationId) + ")";
        return readOnly ? refuse() : OpenOutcome::Foreign;
    }
    if (mode != OpenMode::Immutable && header_.state == sqlite_file::Header::State::Sqlite &&
        header_.applicationId == ApplicationId) {
        std::string why;
        if (sqlite_file::CheckLog(LogPath(), ApplicationId, header_.userVersion, why) ==
            sqlite_file::LogVerdict::Foreign) {
            reason = "its write-ahead log " + LogPath().string() + " is not its own: " + why;
            return readOnly ? refuse() : OpenOutcome::ForeignLog;
        }
    }
    // Immutable: no lock, no log, no shared-memory index, none of which a folder that cannot be written can hold.
    const std::string name = mode == OpenMode::Immutable ? "file:" + UriPath(path_) + "?immutable=1" : path_.string();
    int rc = sqlite3_open_v2(name.c_str(), &db_,
                             mode == OpenMode::Immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                             : readOnly                  ? SQLITE_OPEN_READONLY
                                                         : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             sqlite_io::WatchedVfsName());
    if (rc != SQLITE_OK) {
        if (!db_) {
            openError_ = {StoreStatus::Failed, "open: out of memory"};
            return OpenOutcome::Failed;
        }
        if (IsDamageCode(rc)) return damaged(sqlite3_errmsg(db_));
        return fail("open");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // Read-only checks come first, so that a damaged file is moved aside exactly as it was found.
    std::string text;
    if (!readOnly) {
        rc = QueryFirstText(db_, "PRAGMA integrity_check", text);
        if (rc != SQLITE_OK) return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("integrity check");
        if (text != "ok") return damaged("integrity check: " + text);
    }

    // Schema: `prefs` and `meta` must each be missing (then created below, once the journal mode is set) or a table
    // of exactly (key TEXT PRIMARY KEY, value). Files from before `meta` existed have only `prefs`.
    TableShape prefsShape{}, metaShape{};
    for (auto [table, shape] : {std::pair{"prefs", &prefsShape}, std::pair{"meta", &metaShape}}) {
        std::string what;
        rc = ReadTableShape(db_, table, *shape, what);
        if (rc != SQLITE_OK) return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("read schema");
        if (*shape == TableShape::Other) return damaged("wrong schema: " + what);
    }
    // The store's mark: the application id, and its own id in the user version. A file without either is an earlier
    // version's store, or a new or empty one, when it holds nothing but the store's tables; anything else is another
    // application's, whatever its log made of it.
    std::int64_t applicationId = 0, userVersion = 0;
    rc = QueryFirstInt(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryFirstInt(db_, "PRAGMA user_version", userVersion);
    if (rc != SQLITE_OK) return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("read the store's mark");
    bool stampInLogOnly = false;
    storeId_ = 0;
    if (applicationId == ApplicationId) {
        if (userVersion <= 0) {
            reason = "its store id is missing";
            return readOnly ? refuse() : OpenOutcome::Foreign;
        }
        const bool headerMarked =
            header_.state == sqlite_file::Header::State::Sqlite && header_.applicationId == ApplicationId;
        if (headerMarked && header_.userVersion != static_cast<std::uint32_t>(userVersion)) {
            reason = "its write-ahead log belongs to another store";
            return readOnly ? refuse() : OpenOutcome::ForeignLog;
        }
        // Marked by a commit that is still in the log only (an earlier version's store, marked at its last open).
        stampInLogOnly = !headerMarked;
        storeId_ = static_cast<std::uint32_t>(userVersion);
    } else if (applicationId != 0 || userVersion != 0) {
        reason = "it is a database of another application (application id " +
                 Hex(static_cast<std::uint32_t>(applicationId)) + ", user version " + std::to_string(userVersion) + ")";
        return readOnly ? refuse() : OpenOutcome::Foreign;
    } else {
        std::string others;
        rc = ForeignObjects(db_, others);
        if (rc != SQLITE_OK) return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("read schema");
        if (!others.empty()) {
            reason = "it is a database of another application (it holds " + others + ")";
            return readOnly ? refuse() : OpenOutcome::Foreign;
        }
    }

    if (readOnly && (prefsShape == TableShape::Missing || metaShape == TableShape::Missing)) {
        openError_ = {StoreStatus::Failed, "a table is missing and the file is open read-only"};
        reason = openError_.message;
        return OpenOutcome::Failed;
    }

    if (readOnly) return PrepareStatements() ? OpenOutcome::Opened : fail("prepare statements");

    if (storeId_ == 0) {
        // A new store, or an earlier version's: marked, with its tables, in one commit. A new file is still in
        // rollback mode here, so the mark lands in the file itself, where the next open reads it before SQLite.
        storeId_ = NewStoreId();
        const std::string mark = "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(ApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(storeId_) + ";" +
                                 (prefsShape == TableShape::Missing ? kCreatePrefs : "") +
                                 (metaShape == TableShape::Missing ? kCreateMeta : "") + "COMMIT;";
        rc = sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const OpenOutcome o = IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("mark the store");
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return o;
        }
        prefsShape = metaShape = TableShape::KeyValue;
        std::string mode;
        stampInLogOnly = QueryFirstText(db_, "PRAGMA journal_mode", mode) == SQLITE_OK && EqualsIgnoreCase(mode, "wal");
    }

    rc = QueryFirstText(db_, "PRAGMA journal_mode=WAL", text);
    if (rc != SQLITE_OK) return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("set journal mode");
    if (!EqualsIgnoreCase(text, "wal")) Log::Warning("Preference store: journal mode is " + text + ", not WAL");
    rc = QueryFirstText(db_, "PRAGMA synchronous=FULL", text);
    if (rc != SQLITE_OK) return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("set synchronous mode");
    for (auto [create, sql] : {std::pair{prefsShape == TableShape::Missing, kCreatePrefs},
                               std::pair{metaShape == TableShape::Missing, kCreateMeta}}) {
        if (!create) continue;
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("create table");
    }
    // A mark that is only in the log goes into the file itself, where the next open looks for it before SQLite
    // does. Should that not happen now, the next open finds the mark through the log again.
    if (stampInLogOnly) sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);

    if (!PrepareStatements()) {
        rc = sqlite3_errcode(db_);
        return IsDamageCode(rc) ? damaged(sqlite3_errmsg(db_)) : fail("prepare statements");
    }

    if (legacyRows_) {
        // Move them now, so that `prefs` holds only preferences from here on. When that cannot be written the file is
        // still perfectly readable; the next Flush() tries again.
        if (StepOnce(begin_) == SQLITE_DONE && StepOnce(markPage_) == SQLITE_DONE && MoveLegacyRows() &&
            StepOnce(commit_) == SQLITE_DONE) {
            legacyRows_ = false;
        } else {
            Log::Warning("Preference store: moving the store's own values out of table prefs failed (" +
                         std::string(sqlite3_errmsg(db_)) + "); the next save tries again");
            if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        }
    }
    return OpenOutcome::Opened;
}

bool PreferenceStore::PrepareStatements() {
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&selectInternal_, "SELECT value FROM meta WHERE key = ?1"},
        {&upsertInternal_,
         "INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&adoptLegacy_, "INSERT OR REPLACE INTO meta (key, value) SELECT key, value FROM prefs WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) != SQLITE_OK) return false;
    }
    // Setting the user version writes the first page, so every commit of the log carries the store's mark (a
    // pragma takes no bound parameter; the id is a number of ours).
    const std::string mark = "PRAGMA user_version = " + std::to_string(storeId_);
    if (storeId_ != 0 &&
        sqlite3_prepare_v3(db_, mark.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &markPage_, nullptr) != SQLITE_OK)
        return false;
    // Without the move below, a read-only run still reads a row an earlier version left in `prefs`.
    legacyRows_ = HasLegacyRows();
    return true;
}

bool PreferenceStore::HasLegacyRows() const {
    for (const char* key : kLegacyInternalKeys) {
        sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
        if (StepOnce(select_) == SQLITE_ROW) return true;
    }
    return false;
}

// Runs inside the caller's transaction. The row from `prefs` replaces one already in `meta`: only a version that
// predates `meta` writes it there, so it is the one that protects the values saved last.
bool PreferenceStore::MoveLegacyRows() {
    for (const char* key : kLegacyInternalKeys) {
        for (sqlite3_stmt* stmt : {adoptLegacy_, delete_}) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (StepOnce(stmt) != SQLITE_DONE) return false;
        }
    }
    return true;
}

void PreferenceStore::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_, &selectInternal_, &upsertInternal_,
                             &adoptLegacy_, &begin_, &commit_, &rollback_, &markPage_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    legacyRows_ = false;
}

bool PreferenceStore::MoveUnusableAside(const std::string& what, const std::string& reason) {
    const std::string base = path_.string();
    // The write-ahead log goes along (it may hold the last commits, useful when someone looks at the copy); the
    // shared-memory index is rebuilt by SQLite and is dropped.
    static constexpr std::string_view kWal[] = {"-wal"};
    const StoreResult moved = MoveAside(path_, kWal);
    if (!moved.Ok()) {
        Log::Error("Preference store " + base + " is " + what + " (" + reason +
                   ") and could not be moved aside: " + moved.message);
        return false;
    }
    const std::string bad = DamagedCopyName(path_, 0).string();
    std::error_code ec;
    std::filesystem::remove(base + "-shm", ec);
    std::filesystem::remove(bad + "-shm", ec);
    Log::Error("Preference store " + base + " is " + what + " (" + reason + "); moved it aside to " + bad +
               " and started an empty store");
    AddNotice(Notice::Kind::SetAside, bad);
    return true;
}

void PreferenceStore::AddNotice(Notice::Kind kind, std::string file) const {
    for (const Notice& n : notices_)
        if (n.kind == kind && n.file == file) return;
    notices_.push_back({kind, std::move(file)});
}

bool PreferenceStore::MoveForeignLogAside(const std::string& reason) {
    // The database itself is the store's and stays; only the log that is not its own goes.
    const std::filesystem::path log = LogPath();
    const StoreResult moved = MoveAside(log);
    if (!moved.Ok()) {
        Log::Error("Preference store " + path_.string() + ": " + reason +
                   "; it could not be moved aside: " + moved.message);
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(path_.string() + "-shm", ec);
    const std::string bad = DamagedCopyName(log, 0).string();
    Log::Error("Preference store " + path_.string() + ": " + reason + "; moved it aside to " + bad +
               " and kept the store as it is");
    AddNotice(Notice::Kind::LogSetAside, bad);
    return true;
}

bool PreferenceStore::KeepCopyAside(const std::string& reason) {
    // Nothing is written over the file this run anyway, or there is no file that was read.
    if (!writeBlock_.Ok() || !db_) return false;
    if (!copyKept_.empty()) {
        Log::Error("Preference store " + path_.string() + ": " + reason + "; kept in the copy " + copyKept_ +
                   " made earlier in this run");
        return true;
    }
    const std::filesystem::path copy = DamagedCopyName(path_, 0);
    static constexpr std::string_view kWal[] = {"-wal"};
    StoreResult made = MakeRoomForDamagedCopy(path_, kWal);
    if (made.Ok()) {
        // What is committed, written whole into a new file (the name travels as a bound parameter).
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const std::string name = copy.string();
            sqlite3_bind_text(stmt, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
        made = rc == SQLITE_DONE ? SyncFileAndFolder(copy) : SqliteFailure("copy the store to " + copy.string());
    }
    if (!made.Ok()) {
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        writeBlock_ = {StoreStatus::Failed,
                       "the preference store " + path_.string() + " holds values that must be kept (" + reason +
                           ") and no copy could be made (" + made.message + "); nothing is saved over it this run"};
        Log::Error(writeBlock_.message);
        AddNotice(Notice::Kind::Unusable, path_.string());
        return false;
    }
    copyKept_ = copy.string();
    Log::Error("Preference store " + path_.string() + ": " + reason + "; kept a copy of the store as " + copyKept_ +
               " before it is written over");
    AddNotice(Notice::Kind::CopyKept, copyKept_);
    return true;
}

std::map<std::string, std::string, std::less<>> PreferenceStore::TextValues() const {
    std::map<std::string, std::string, std::less<>> values;
    if (db_ && !clearAll_) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs WHERE typeof(value) = 'text'", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                values[key ? key : ""] =
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
            }
        }
        sqlite3_finalize(stmt);
    }
    for (const auto& [key, value] : pending_) {
        const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
        if (text)
            values[key] = *text;
        else
            values.erase(key);
    }
    return values;
}

StoreResult PreferenceStore::SqliteFailure(std::string_view what) const {
    StoreResult r;
    r.status = StoreStatus::Failed;
    if (!db_) {
        r.message = std::string(what) + ": the store is not open";
        return r;
    }
    int code = sqlite3_extended_errcode(db_);
    int primary = code & 0xff;
    // The system errno is only meaningful after an I/O-level failure; other codes may leave a stale one behind.
    int sys = (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN)
                  ? sqlite3_system_errno(db_)
                  : 0;
    if (primary == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT) r.status = StoreStatus::DiskFull;
    r.message = std::string(what) + ": " + sqlite3_errmsg(db_);
    if (sys != 0) r.message += std::string(" (") + std::strerror(sys) + ")";
    return r;
}

std::optional<PreferenceStore::Stored> PreferenceStore::Lookup(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (clearAll_ || !db_) return std::nullopt;
    return ReadRow(select_, key);
}

std::optional<PreferenceStore::Stored> PreferenceStore::ReadRow(sqlite3_stmt* select, std::string_view key) const {
    // SQLite binds a null pointer as NULL, which no key equals; an empty view may have one.
    sqlite3_bind_text(select, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<Stored> result;
    int rc = sqlite3_step(select);
    for (int attempt = 1; attempt < kReadAttempts && IsIoErrorCode(rc); ++attempt) {
        sqlite3_reset(select);
        rc = sqlite3_step(select);
    }
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(select, 0)) {
            case SQLITE_INTEGER:
                result = Stored(static_cast<std::int64_t>(sqlite3_column_int64(select, 0)));
                break;
            case SQLITE_FLOAT:
                result = Stored(sqlite3_column_double(select, 0));
                break;
            case SQLITE_TEXT: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                int bytes = sqlite3_column_bytes(select, 0);
                result = Stored(std::string(text ? text : "", static_cast<std::size_t>(bytes)));
                break;
            }
            default:
                result = Stored(std::monostate{});
                break;
        }
    } else if (IsIoErrorCode(rc)) {
        // The default stands in for a value this run could not read; saving it would replace the real one.
        if (writeBlock_.Ok()) {
            writeBlock_ = {StoreStatus::Failed, "reading \"" + std::string(key) + "\" from the preference store " +
                                                    path_.string() + " failed (" + sqlite3_errmsg(db_) +
                                                    "); nothing is saved over it this run"};
            Log::Error(writeBlock_.message);
            AddNotice(Notice::Kind::ReadErrors, path_.string());
        }
    } else if (rc != SQLITE_DONE) {
        Log::Warning("Preference store: reading \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return result;
}

void PreferenceStore::WarnWrongType(std::string_view key, const Stored& value, std::string_view wanted) const {
    Log::Warning("Preference \"" + std::string(key) + "\" holds " + TypeName(value) + ", not " + std::string(wanted) +
                 "; using the default");
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto v = Lookup(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<std::int64_t>(&*v)) {
        if (*i >= std::numeric_limits<std::int32_t>::min() && *i <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(*i);
        Log::Warning("Preference \"" + std::string(key) + "\" holds an integer outside 32 bits; using the default");
        return defaultValue;
    }
    WarnWrongType(key, *v, "an integer");
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto v = Lookup(key);
    if (!v) return defaultValue;
    if (auto* d = std::get_if<double>(&*v)) {
        // An edited row could hold a double beyond float's range; converting that would be undefined.
        if (std::isfinite(*d) && std::fabs(*d) > FLT_MAX) {
            Log::Warning("Preference \"" + std::string(key) + "\" holds a float out of range; using the default");
            return defaultValue;
        }
        return static_cast<float>(*d);
    }
    WarnWrongType(key, *v, "a float");
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Lookup(key);
    if (!v) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&*v)) return *s;
    WarnWrongType(key, *v, "a text");
    return std::string(defaultValue);
}

std::optional<std::string> PreferenceStore::TryGetString(std::string_view key) const {
    auto v = Lookup(key);
    if (!v) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&*v)) return std::move(*s);
    return std::nullopt;
}

std::optional<PreferenceStore::Value> PreferenceStore::GetValue(std::string_view key) const {
    auto v = Lookup(key);
    if (!v) return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&*v)) return Value(*i);
    if (auto* d = std::get_if<double>(&*v)) return Value(*d);
    if (auto* s = std::get_if<std::string>(&*v)) return Value(std::move(*s));
    return std::nullopt;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    pending_.insert_or_assign(std::string(key), Stored(static_cast<std::int64_t>(value)));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    pending_.insert_or_assign(std::string(key), Stored(static_cast<double>(value)));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), Stored(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Lookup(key).has_value();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    pending_.insert_or_assign(std::string(key), std::optional<Stored>());
}

void PreferenceStore::DeleteAll() {
    pending_.clear();
    clearAll_ = true;
}

std::optional<std::string> PreferenceStore::GetInternal(std::string_view key) const {
    if (auto it = pendingInternal_.find(key); it != pendingInternal_.end()) return it->second;
    if (!db_) return std::nullopt;
    auto v = ReadRow(selectInternal_, key);
    if (!v && legacyRows_) {
        // Not moved yet; the row in `prefs` is what the next Flush() moves, even past a pending DeleteAll().
        for (const char* legacy : kLegacyInternalKeys)
            if (key == legacy) v = ReadRow(select_, key);
    }
    if (v) {
        if (auto* s = std::get_if<std::string>(&*v)) return std::move(*s);
    }
    return std::nullopt;
}

void PreferenceStore::SetInternal(std::string_view key, std::string_view value) {
    pendingInternal_.insert_or_assign(std::string(key), std::string(value));
}

StoreResult PreferenceStore::Flush() {
    if (!HasPendingWrites() && !legacyRows_) return StoreResult::Success();
    if (!writeBlock_.Ok()) return writeBlock_;
    if (!db_) {
        if (!Open()) return openError_;
        if (!inSyncWithFile_) {
            // This run started from defaults because the file could not be opened. If the file holds rows now,
            // they are the player's real save, which the buffered writes (defaults and what followed) must not
            // replace. Keep working from memory instead.
            std::string any;
            int rc = QueryFirstText(db_, "SELECT key FROM prefs LIMIT 1", any);
            if (rc != SQLITE_OK || !any.empty()) {
                StoreResult r{StoreStatus::Failed,
                              "the preference store " + path_.string() +
                                  " became readable after this run had started without it; its saved values are "
                                  "kept and this run's changes are not written"};
                Log::Error(r.message);
                Close();
                return r;
            }
            inSyncWithFile_ = true;
        }
    }

    auto abort = [&](std::string_view what) {
        StoreResult r = SqliteFailure(what);
        if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        return r;
    };

    if (StepOnce(begin_) != SQLITE_DONE) return abort("begin transaction");
    if (StepOnce(markPage_) != SQLITE_DONE) return abort("mark the commit");
    // Before DeleteAll() and this batch's own values, which both come later.
    if (legacyRows_ && !MoveLegacyRows()) return abort("move the store's own values out of table prefs");
    if (clearAll_ && StepOnce(deleteAll_) != SQLITE_DONE) return abort("delete all preferences");
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_ : delete_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (auto* i = std::get_if<std::int64_t>(&*value)) {
                sqlite3_bind_int64(stmt, 2, *i);
            } else if (auto* d = std::get_if<double>(&*value)) {
                sqlite3_bind_double(stmt, 2, *d);
            } else if (auto* s = std::get_if<std::string>(&*value)) {
                sqlite3_bind_text(stmt, 2, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_null(stmt, 2);
            }
        }
        if (StepOnce(stmt) != SQLITE_DONE) return abort("write preference \"" + key + "\"");
    }
    for (const auto& [key, value] : pendingInternal_) {
        sqlite3_bind_text(upsertInternal_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsertInternal_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        // The key names the row; the value is never put in a message.
        if (StepOnce(upsertInternal_) != SQLITE_DONE) return abort("write the store's own value \"" + key + "\"");
    }
    if (StepOnce(commit_) != SQLITE_DONE) {
        return abort("commit " + std::to_string(pending_.size() + pendingInternal_.size()) + " preference changes");
    }
    pending_.clear();
    pendingInternal_.clear();
    clearAll_ = false;
    legacyRows_ = false;
    return StoreResult::Success();
}

}  // namespace quibb

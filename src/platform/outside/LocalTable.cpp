/*
 * Keeps one SQLite connection, opened by the constructor and closed by the destructor, and runs
 * its owners' statements through prepare, bind, step and finalize. Inside an engine frame the
 * first Exec opens a transaction and registers a frame-end action; later writes of that frame
 * share it until CommitFrame ends it. Query opens no transaction, yet sees the frame's uncommitted
 * writes because it uses the same connection. If no database could be opened, db_ stays null and
 * calls return false, zero or no rows.
 */
#include "platform/outside/LocalTable.h"

#include <sqlite3.h>

#include <array>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/SqliteIoWatch.h"

namespace quibb {

namespace {

// A damaged database must take these along when it is moved: SQLite finds them by name, and an old
// log left behind would sit beside the new file.
constexpr std::array<std::string_view, 3> kCompanions = {"-journal", "-wal", "-shm"};

// Binds values in order; SQLite numbers parameters from 1, so the first of the list fills ?1.
// Empty values become NULL, and the first refused bind stops the rest.
bool Bind(sqlite3_stmt* stmt, std::initializer_list<LocalTable::Value> params) {
    int i = 1;
    for (const LocalTable::Value& v : params) {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::int64_t>(v))
            rc = sqlite3_bind_int64(stmt, i, std::get<std::int64_t>(v));
        else if (std::holds_alternative<double>(v))
            rc = sqlite3_bind_double(stmt, i, std::get<double>(v));
        else if (std::holds_alternative<std::string>(v)) {
            const std::string& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend on
            // how long the caller's string lives.
            rc = sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        } else
            rc = sqlite3_bind_null(stmt, i);
        if (rc != SQLITE_OK) return false;
        ++i;
    }
    return true;
}

// Every commit must survive a power cut. A rollback journal does not: its deletion, which is what ends a commit,
// is not synced to the folder at synchronous=FULL, so after a cut the old journal can come back and undo the commit.
// A write-ahead log synced at every commit (as the preference store keeps) does; where the file system cannot hold
// one, the journal stays and synchronous=EXTRA syncs the folder after each deletion.
int SetDurableJournal(sqlite3* db, char*& error) {
    std::string mode;
    int rc = sqlite3_exec(
        db, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &mode, &error);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_exec(db, mode == "wal" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA", nullptr, nullptr,
                        &error);
}

}  // namespace

LocalTable::LocalTable(std::filesystem::path file, std::string schema)
    : file_(std::move(file)), schema_(std::move(schema)) {
    if (file_.empty() || !Open(file_)) {
        if (!file_.empty()) Log::Warning("Local table " + file_.string() + " cannot be used; keeping it in memory");
        Open(":memory:");
    }
}

LocalTable::~LocalTable() {
    // Closing with the transaction still open would roll the frame's writes back.
    CommitFrame();
    if (db_) sqlite3_close(db_);
}

void LocalTable::JoinFrame() {
    if (frameOpen_) return;
    Engine* engine = Engine::TryGet();
    if (!engine || !engine->InFrame()) return;
    // Should the transaction not open, the statement commits on its own as outside a frame.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    frameOpen_ = true;
    // life_ dies with the table, so an action that outlives it finds the pointer expired and
    // leaves this alone.
    engine->AtFrameEnd([this, life = std::weak_ptr<char>(life_)] {
        if (!life.expired()) CommitFrame();
    });
}

void LocalTable::CommitFrame() {
    if (!frameOpen_) return;
    // Cleared before any exit below, so the next write can open a new transaction whatever happens
    // here.
    frameOpen_ = false;
    if (sqlite3_get_autocommit(db_)) {
        // A failed write (the disk full, an I/O error) rolled the whole transaction back.
        Log::Warning("Local table " + file_.string() + ": a failed write undid this frame's earlier writes");
        return;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    Log::Warning("Local table " + file_.string() + ": this frame's writes could not be committed (" +
                 sqlite3_errmsg(db_) + ")");
    // A COMMIT that fails, on a busy database for example, can leave the transaction open; ending
    // it lets the next BEGIN succeed. The message above is read first, since this call replaces
    // it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool LocalTable::Open(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        // Through the VFS that opens regular files only: a FIFO in the table's place must not block the game.
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 sqlite_io::WatchedVfsName());
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            char* error = nullptr;
            rc = SetDurableJournal(db, error);
            if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema_.c_str(), nullptr, nullptr, &error);
            if (rc == SQLITE_OK) {
                db_ = db;
                return true;
            }
            const std::string why = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            sqlite3_close(db);
            // The low byte is the primary code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives
            // 11, SQLITE_CORRUPT. Other failures, such as a lock, leave the file in place.
            if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) {
                Log::Warning("Local table " + file.string() + " is damaged (" + why + "); starting a fresh one");
                if (attempt == 0 && MoveAside(file, kCompanions).Ok()) continue;
            } else {
                Log::Warning("Local table " + file.string() + ": " + why);
            }
            return false;
        }
        Log::Warning("Local table " + file.string() + ": " + sqlite3_errstr(rc));
        if (db) sqlite3_close(db);
        return false;
    }
    return false;
}

bool LocalTable::Exec(std::string_view sql, std::initializer_list<Value> params) {
    if (!db_) return false;
    JoinFrame();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    // A refused bind leaves rc at SQLITE_OK, which is neither DONE nor ROW, so it counts as a
    // failure below.
    if (rc == SQLITE_OK && Bind(stmt, params)) rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) Log::Warning("Local table " + file_.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return ok;
}

std::vector<LocalTable::Row> LocalTable::Query(std::string_view sql, std::initializer_list<Value> params) const {
    std::vector<Row> rows;
    if (!db_) return rows;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc == SQLITE_OK && !Bind(stmt, params)) rc = SQLITE_ERROR;
    // SQLITE_OK lets the first step run and SQLITE_ROW the following ones; a failed prepare or
    // bind skips the loop.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) break;
        Row row;
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                    // The length comes from SQLite, so zero bytes inside the text are kept.
                    row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                 static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
                    break;
                // NULL and blobs both come back as the empty value.
                default:
                    row.emplace_back(std::monostate{});
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Log::Warning("Local table " + file_.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return rows;
}

std::int64_t LocalTable::LastInsertId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int LocalTable::Changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

// Drops the fraction of a real, so 2.9 gives 2 and -2.9 gives -2; text is not parsed, and "7"
// gives the fallback.
std::int64_t LocalTable::Int(const Value& v, std::int64_t fallback) {
    if (std::holds_alternative<std::int64_t>(v)) return std::get<std::int64_t>(v);
    if (std::holds_alternative<double>(v)) return static_cast<std::int64_t>(std::get<double>(v));
    return fallback;
}

double LocalTable::Real(const Value& v, double fallback) {
    if (std::holds_alternative<double>(v)) return std::get<double>(v);
    if (std::holds_alternative<std::int64_t>(v)) return static_cast<double>(std::get<std::int64_t>(v));
    return fallback;
}

std::string LocalTable::Text(const Value& v) {
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

}  // namespace quibb

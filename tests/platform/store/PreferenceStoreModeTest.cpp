// The preference store's durability settings, checked on the store's own connection and on the files it leaves:
// a journal mode or synchronous level that only a separate connection reports would prove nothing about the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

// Remembers every SQLite connection opened while it lives (through SQLite's automatic extension hook, which runs
// for each new connection), so a test can reach the one a store opened for itself.
class OpenedConnections {
public:
    OpenedConnections() {
        seen_ = &connections_;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Remember));
    }
    ~OpenedConnections() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Remember));
        seen_ = nullptr;
    }
    OpenedConnections(const OpenedConnections&) = delete;
    OpenedConnections& operator=(const OpenedConnections&) = delete;

    // The connection whose main database is the file; nullptr when none was opened on it.
    sqlite3* On(const fs::path& file) const {
        for (sqlite3* db : connections_) {
            const char* name = sqlite3_db_filename(db, "main");
            std::error_code ec;
            if (name && *name && fs::equivalent(name, file, ec)) return db;
        }
        return nullptr;
    }

private:
    static int Remember(sqlite3* db, char**, const sqlite3_api_routines*) {
        if (seen_) seen_->push_back(db);
        return SQLITE_OK;
    }
    static inline std::vector<sqlite3*>* seen_ = nullptr;
    std::vector<sqlite3*> connections_;
};

std::string Pragma(sqlite3* db, const std::string& name) {
    sqlite3_stmt* stmt = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        value = text ? text : "";
    } else {
        ADD_FAILURE() << "PRAGMA " << name << ": " << sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return value;
}

TEST(PreferenceStore, CommitsThroughAWriteAheadLogWithFullSynchronousWrites) {
    test::TempFolder dir;
    OpenedConnections connections;
    PreferenceStore store(dir.Path());
    ASSERT_TRUE(store.IsOpen());
    sqlite3* own = connections.On(store.FilePath());
    ASSERT_NE(own, nullptr) << "the store opened no connection on " << store.FilePath();
    EXPECT_EQ(Pragma(own, "journal_mode"), "wal");
    EXPECT_EQ(Pragma(own, "synchronous"), "2") << "2 is FULL: every commit is synced to disk before it returns";

    store.SetInt("start_count", 1);
    ASSERT_TRUE(store.Flush().Ok());
    // The commit went to the log beside the file, and the file's header marks the database as WAL (its read and
    // write format versions, bytes 18 and 19, are 2), so every later connection uses the log too.
    EXPECT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u);
    const std::string header = test::ReadAll(store.FilePath()).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

}  // namespace
}  // namespace quibb

#pragma once
// A small SQLite database in the data folder for the local stand-ins of outside services (the notification centre,
// the game services). Statements are written by their owners; every value travels as a bound parameter. The writes
// of one engine frame go into one transaction, committed when the frame ends (a round's seven achievement steps wait
// on the disk once); a write outside a frame commits on its own. Every commit survives a power cut: a write-ahead
// log synced at each commit (WAL, synchronous=FULL, as the preference store), or, where the file system cannot keep
// one, a rollback journal whose removal is synced too (synchronous=EXTRA). The file is opened through SqliteIoWatch, so
// only a regular file is. A file that is not a usable database is moved aside (".bad") and replaced by an empty one; a
// file that cannot be opened at all leaves the table working from memory for the run, with a warning. Main thread only.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace quibb {

class LocalTable {
public:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
    using Row = std::vector<Value>;

    // Opens (or creates) file and runs schema (CREATE TABLE IF NOT EXISTS ...). An empty path opens in memory.
    LocalTable(std::filesystem::path file, std::string schema);
    ~LocalTable();
    LocalTable(const LocalTable&) = delete;
    LocalTable& operator=(const LocalTable&) = delete;

    // Runs one statement; false (and a logged warning naming what failed) on failure. Inside an engine frame it
    // joins the frame's transaction.
    bool Exec(std::string_view sql, std::initializer_list<Value> params = {});
    // Runs one query and returns its rows; empty on failure (logged).
    std::vector<Row> Query(std::string_view sql, std::initializer_list<Value> params = {}) const;
    std::int64_t LastInsertId() const;
    int Changes() const;
    const std::filesystem::path& FilePath() const { return file_; }
    // Commits the frame's transaction now, if one is open (the frame's end and the destructor do).
    void CommitFrame();

    static std::int64_t Int(const Value& v, std::int64_t fallback = 0);
    static double Real(const Value& v, double fallback = 0);
    static std::string Text(const Value& v);

private:
    bool Open(const std::filesystem::path& file);
    void JoinFrame();
    std::filesystem::path file_;
    std::string schema_;
    sqlite3* db_ = nullptr;
    // A transaction opened for the frame's writes; the frame-end action checks the table is still there.
    bool frameOpen_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace quibb

#pragma once
// Looks at a SQLite database file and its write-ahead log as bytes, before SQLite opens them, so that the preference
// store can tell its own files from another database's. SQLite replays any log it finds beside a database, whoever
// wrote it; a log carries nothing that ties it to its database. The store therefore marks its files (the header's
// application id and, in the user version, a random id of its own, see PreferenceStore) and writes the first page,
// where both live, in every commit, so that each commit of its log carries them.
#include <cstdint>
#include <filesystem>
#include <string>

namespace quibb::sqlite_file {

struct Header {
    enum class State {
        Missing,     // no file, or an empty one: a store to create
        NotSqlite,   // too short or without the SQLite header: SQLite judges it
        Sqlite,      // a SQLite database; the two fields below are read
        Unreadable,  // the read failed (an I/O error, not a regular file): nothing is known
    } state = State::Missing;
    std::uint32_t applicationId = 0;  // header bytes 68..71
    std::uint32_t userVersion = 0;    // header bytes 60..63
};

// The header of the database file at path.
Header ReadHeader(const std::filesystem::path& path);

enum class LogVerdict {
    None,        // no log, or no complete commit in it: SQLite replays nothing
    Ours,        // every complete commit writes the first page with the expected application id and user version
    Foreign,     // a commit without that first page: another database's log (why says which and how)
    Unreadable,  // the read failed: nothing is known
};

// Checks the write-ahead log at path as SQLite would replay it: from its header, frame by frame while the salts
// match and the running checksum holds, up to the last frame that ends a commit.
LogVerdict CheckLog(const std::filesystem::path& path, std::uint32_t applicationId, std::uint32_t userVersion,
                    std::string& why);

}  // namespace quibb::sqlite_file

#pragma once
// The outcome of a storage operation (a preference commit, a file write or read): success, disk full, or another
// failure with a readable message. Disk full is kept apart because the game answers it differently (it asks the
// player to free space and retry) from other failures (which are only logged).
#include <string>
#include <string_view>

namespace quibb {

enum class StoreStatus {
    Ok,
    DiskFull,  // no space or quota left (ENOSPC, EDQUOT, SQLITE_FULL)
    NotFound,  // the file or folder does not exist (reads and moves only)
    Failed,    // any other failure; the message says what
};

struct StoreResult {
    StoreStatus status = StoreStatus::Ok;
    std::string message;  // empty on success; otherwise the operation, the path and the system's error text

    bool Ok() const { return status == StoreStatus::Ok; }
    bool IsDiskFull() const { return status == StoreStatus::DiskFull; }

    static StoreResult Success() { return {}; }
    // Classifies an errno value: ENOSPC and EDQUOT are disk full, ENOENT not found, anything else failed.
    // The message reads "<what>: <strerror text>".
    static StoreResult FromErrno(int error, std::string_view what);
};

}  // namespace quibb

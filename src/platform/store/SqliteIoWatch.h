#pragma once
// A pass-through SQLite VFS that counts I/O errors. The preference store opens its file through it, so that it can
// tell a file that read without I/O errors (where a failed integrity check means damage) from one whose reads failed
// (where it proves nothing). Every call goes to SQLite's default VFS as it is when the file is opened. It also opens
// only regular files: a FIFO, a device or a folder under a database's name (or its log's, or its journal's) is
// refused with SQLITE_CANTOPEN before it is opened, where it would otherwise block the game or read without end.
// Every SQLite file of the game is opened through it.
#include <cstdint>

namespace quibb::sqlite_io {

// The registered name of the VFS; registers it on the first call. Main thread only, like the store.
const char* WatchedVfsName();
// I/O errors (SQLITE_IOERR and its extended codes, short reads aside) that files opened through the VFS have had
// since the process started.
std::uint64_t IoErrorCount();

}  // namespace quibb::sqlite_io

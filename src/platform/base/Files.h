#pragma once
// Whole-file storage for the game's own files (the opened-tickets statistics): an atomic replace that never leaves
// a half-written file behind, a bounded read, moving a damaged file aside, and the one way the game opens a file of
// the data folder or the environment (regular files only). Every call reports disk full (ENOSPC, EDQUOT) apart from
// other failures, with the system's error text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/StoreResult.h"

namespace quibb {

// An open descriptor of a regular file, closed when the object goes; fd is -1 and status says why when the open was
// refused or failed.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(RegularFile&& other) noexcept
        : fd(other.Release()), status(std::move(other.status)), error(other.error) {}
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    bool IsOpen() const { return fd >= 0; }
    // Hands the descriptor over: the caller closes it.
    int Release();

    int fd = -1;
    StoreResult status;
    int error = 0;  // the errno of a failed open or stat; 0 when open or refused
};

// Opens path with the open(2) flags given (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT, O_APPEND, O_NOFOLLOW as
// wanted; O_CLOEXEC and O_NOCTTY are always added), but only when it is a regular file: anything else in its place
// (a FIFO, a device, a socket, a folder, or a link to one) is refused before it is opened, and the open itself never
// waits, so a FIFO swapped in at the last moment is refused too instead of blocking the game. A refusal is Failed,
// "<path>: not a regular file"; a missing file without O_CREAT is NotFound. Every file of the data folder or the
// environment that the game opens itself goes through here (SQLite's files go through SqliteIoWatch, which makes
// the same check).
RegularFile OpenRegularFile(const std::filesystem::path& path, int flags, unsigned mode = 0600);

struct FileReadResult {
    StoreResult status;
    std::vector<std::uint8_t> bytes;  // the whole file when status is Ok
    bool ioError = false;             // the open or a read failed with EIO: the disk, not the file
};

// Replaces path with bytes: writes a temporary file in the same folder, fsyncs it, renames it over the old file and
// fsyncs the folder. After a crash the path holds the old or the new content, never a mix. On failure the old file
// is untouched and the temporary file is removed.
StoreResult AtomicWriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reads a whole regular file of at most maxBytes (opened by OpenRegularFile). A missing file gives NotFound; anything
// but a regular file is refused without blocking, as is a file larger than maxBytes. A read that fails with an
// input-output error gives Failed with ioError set, so that a caller can tell a disk that failed to read the file
// from a file that is not what it should be. Every file the game reads whole goes through here.
FileReadResult ReadFile(const std::filesystem::path& path, std::size_t maxBytes = 64u << 20);

// How many damaged copies of one file MoveAside keeps.
inline constexpr int KeptDamagedCopies = 5;

// Keeps a file the game cannot use for inspection before a fresh one takes its place: renames path to path.bad
// ("op.dat" -> "op.dat.bad"). Earlier damaged copies are never replaced: each moves one name up (path.bad.1, ...,
// path.bad.4), so path.bad is always the newest, and only the oldest beyond KeptDamagedCopies is dropped (logged).
// Companion files (suffixes such as "-wal") travel with each copy when present. Anything but a regular file under
// one of the copies' names is not ours and stops the move (Failed, nothing renamed). A missing file gives NotFound.
StoreResult MoveAside(const std::filesystem::path& path, std::span<const std::string_view> companions = {});
// The name of damaged copy i of path (0 the newest): path.bad, path.bad.1, ...
std::filesystem::path DamagedCopyName(const std::filesystem::path& path, int i);
// Frees the name of damaged copy 0 for a copy that is about to be made, as MoveAside does before its move: earlier
// copies move one name up, the oldest beyond the bound is dropped.
StoreResult MakeRoomForDamagedCopy(const std::filesystem::path& path,
                                   std::span<const std::string_view> companions = {});
// Makes a file written by others (a copy made by SQLite) durable: fsyncs it and its folder.
StoreResult SyncFileAndFolder(const std::filesystem::path& path);

// The write loop AtomicWriteFile uses: writes all bytes to an open descriptor, retrying short writes and EINTR.
// `what` names the target in the error message.
StoreResult WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string_view what);

}  // namespace quibb

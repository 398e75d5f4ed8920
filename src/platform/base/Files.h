#pragma once
// Whole-file storage for the game's own files (the opened-tickets statistics): an atomic replace that never leaves
// a half-written file behind, a bounded read, and moving a damaged file aside. Every call reports disk full
// (ENOSPC, EDQUOT) apart from other failures, with the system's error text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/StoreResult.h"

namespace quibb {

struct FileReadResult {
    StoreResult status;
    std::vector<std::uint8_t> bytes;  // the whole file when status is Ok
};

// Replaces path with bytes: writes a temporary file in the same folder, fsyncs it, renames it over the old file and
// fsyncs the folder. After a crash the path holds the old or the new content, never a mix. On failure the old file
// is untouched and the temporary file is removed.
StoreResult AtomicWriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reads a whole regular file of at most maxBytes. A missing file gives NotFound. Anything else in its place (a FIFO,
// a device, a folder, a link to one) is refused without blocking, as is a file larger than maxBytes; every file the
// game reads from the data folder or the environment goes through here.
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

// The write loop AtomicWriteFile uses: writes all bytes to an open descriptor, retrying short writes and EINTR.
// `what` names the target in the error message.
StoreResult WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string_view what);

}  // namespace quibb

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

#include "platform/store/StoreResult.h"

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

// Renames path to path + suffix (default "op.dat" -> "op.dat.bad"), replacing an older file of that name, so that
// a file the game cannot read is kept for inspection before a fresh one takes its place. A missing file gives
// NotFound.
StoreResult MoveAside(const std::filesystem::path& path, std::string_view suffix = ".bad");

// The write loop AtomicWriteFile uses: writes all bytes to an open descriptor, retrying short writes and EINTR.
// `what` names the target in the error message.
StoreResult WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string_view what);

}  // namespace quibb

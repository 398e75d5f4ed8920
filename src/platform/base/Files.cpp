/*
 * Stores, reads and sets aside whole files through POSIX calls, and reports failures as a
 * StoreResult. AtomicWriteFile fills and syncs a temporary file before its rename, so the final
 * name never points at unfinished data. ReadFile and SyncFileAndFolder take their descriptor from
 * OpenRegularFile, which checks the file type before and after the open. MoveAside has
 * MakeRoomForDamagedCopy shift the earlier copies first, then renames the file into the freed
 * name. The calls share no state in memory.
 */
#include "platform/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/base/Log.h"

namespace quibb {

namespace {

// A bare name such as "op.dat" has an empty parent, which open() would refuse, so it becomes ".";
// "data/op.dat" gives "data".
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Closes on scope exit unless released; keeps the error paths of AtomicWriteFile short.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Clears fd so that the destructor cannot close the same number again, when it may already
    // belong to another file.
    int Release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

}  // namespace

StoreResult WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string_view what) {
    std::size_t done = 0;
    // Each pass writes what is left: if 4 of 10 bytes are taken, the next write starts at offset 4
    // with 6 to go. Empty input skips the loop and succeeds.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return StoreResult::FromErrno(errno, "write " + std::string(what));
        }
        // A write that takes nothing sets no errno and could repeat forever, so it ends the loop
        // as a full disk.
        if (n == 0) return StoreResult::FromErrno(ENOSPC, "write " + std::string(what));
        done += static_cast<std::size_t>(n);
    }
    return StoreResult::Success();
}

StoreResult AtomicWriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = FolderOf(path);
    // Built by appending: g++ 12 gives a false -Wrestrict on the equivalent chain of operator+.
    std::string name = ".";
    name += path.filename().string();
    // mkostemp needs the six X at the end and overwrites them in temp's own buffer, so temp then
    // holds the real name. The file sits beside the target because rename cannot cross file
    // systems.
    name += ".tmp-XXXXXX";
    std::string temp = (folder / name).string();
    Descriptor file;
    file.fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (file.fd < 0) return StoreResult::FromErrno(errno, "create a temporary file in " + folder.string());

    // The argument r is built before the call, so its errno text is taken before close and unlink
    // can change errno.
    auto failAndRemove = [&](StoreResult r) {
        ::close(file.Release());
        ::unlink(temp.c_str());
        return r;
    };
    // mkostemp makes the file private to the user; the save stays that way.
    if (StoreResult r = WriteAll(file.fd, bytes, temp); !r.Ok()) return failAndRemove(r);
    // Must come before the rename: otherwise the new name could reach the disk ahead of its data,
    // and a crash would leave an incomplete file under path.
    if (::fsync(file.fd) != 0) return failAndRemove(StoreResult::FromErrno(errno, "fsync " + temp));
    // close() can report a deferred write error on some file systems.
    if (::close(file.Release()) != 0) {
        // Taken before unlink, which may overwrite errno. The descriptor was already released, so
        // it is not closed twice.
        StoreResult r = StoreResult::FromErrno(errno, "close " + temp);
        ::unlink(temp.c_str());
        return r;
    }
    // Replaces an existing file in one step. Once it succeeds, the temporary name is gone and
    // needs no unlink.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        StoreResult r = StoreResult::FromErrno(errno, "rename " + temp + " to " + path.string());
        ::unlink(temp.c_str());
        return r;
    }
    // Without this the rename itself may be lost in a crash, leaving the old content.
    Descriptor dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) return StoreResult::FromErrno(errno, "open folder " + folder.string());
    // Some file systems cannot sync a folder (EINVAL); the rename is then as durable as they make it.
    if (::fsync(dir.fd) != 0 && errno != EINVAL) {
        return StoreResult::FromErrno(errno, "fsync folder " + folder.string());
    }
    return StoreResult::Success();
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this test a self-assignment would close the descriptor and then keep its dead
    // number.
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = other.Release();
        status = std::move(other.status);
        error = other.error;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd >= 0) ::close(fd);
}

int RegularFile::Release() {
    const int f = fd;
    fd = -1;
    return f;
}

RegularFile OpenRegularFile(const std::filesystem::path& path, int flags, unsigned mode) {
    RegularFile file;
    // Leaves error at 0, which tells a refusal from a failed system call. The move is needed
    // because RegularFile cannot be copied.
    auto refuse = [&] {
        file.status = {StoreStatus::Failed, path.string() + ": not a regular file"};
        return std::move(file);
    };
    // Looked at before the open: opening a FIFO for writing would fail with a puzzling error, and a device may
    // answer the open itself.
    struct stat info {};
    // With O_NOFOLLOW the link itself is examined and therefore refused; without it the link's
    // target decides. If the look fails, as for a file still to be created, the open below settles
    // the outcome.
    const bool follow = (flags & O_NOFOLLOW) == 0;
    if ((follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0 && !S_ISREG(info.st_mode))
        return refuse();
    // O_NONBLOCK: should the name be swapped for a FIFO after the look, the open returns at once instead of waiting
    // for the other end; a regular file ignores the flag.
    file.fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, static_cast<mode_t>(mode));
    if (file.fd < 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        if (error == ELOOP || error == ENXIO) return refuse();  // a link refused by O_NOFOLLOW, a FIFO without reader
        file.status = StoreResult::FromErrno(error, "open " + path.string());
        file.error = error;
        return file;
    }
    // The name may have changed hands since the first look. This checks what was really opened,
    // which a later rename cannot alter.
    if (::fstat(file.fd, &info) != 0) {
        file.error = errno;
        file.status = StoreResult::FromErrno(file.error, "stat " + path.string());
        ::close(file.Release());
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(file.Release());
        return refuse();
    }
    // Removes only O_NONBLOCK, keeping flags such as O_APPEND that the caller asked for. A failure
    // here is ignored because a regular file does not heed the flag.
    const int fl = ::fcntl(file.fd, F_GETFL);
    if (fl >= 0) ::fcntl(file.fd, F_SETFL, fl & ~O_NONBLOCK);
    return file;
}

FileReadResult ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    RegularFile file = OpenRegularFile(path, O_RDONLY);
    if (!file.IsOpen()) {
        result.status = file.status;
        result.ioError = file.error == EIO;
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.status = StoreResult::FromErrno(errno, "stat " + path.string());
        return result;
    }
    auto tooLarge = [&] {
        result.status = {StoreStatus::Failed,
                         "read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes"};
        result.bytes.clear();
        return result;
    };
    // Tested before the buffer is sized, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge();
    // One spare byte shows whether the file grew while being read; the buffer never exceeds maxBytes + 1.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        // A full buffer means the file outgrew its stat size. With maxBytes 100 and a size of 10,
        // the buffer goes 11, 22, 44, 88, 101; filling all 101 proves the file too large.
        if (done == result.bytes.size()) {
            if (done > maxBytes) return tooLarge();
            result.bytes.resize(std::min(maxBytes + 1, done * 2));
        }
        ssize_t n = ::read(file.fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.ioError = errno == EIO;
            result.status = StoreResult::FromErrno(errno, "read " + path.string());
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) return tooLarge();
    // Cuts off the spare byte, and more if the file shrank after the stat.
    result.bytes.resize(done);
    return result;
}

std::filesystem::path DamagedCopyName(const std::filesystem::path& path, int i) {
    return path.string() + (i == 0 ? std::string(".bad") : ".bad." + std::to_string(i));
}

namespace {

// Does not follow links, so a dangling link still counts as occupying its name. A status error
// other than "not found" also counts as present.
bool Present(const std::filesystem::path& name) {
    std::error_code ec;
    return std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
}

// Appends to the name itself: "op.dat.bad" with "-wal" gives "op.dat.bad-wal", not a path inside a
// folder.
std::filesystem::path WithSuffix(const std::filesystem::path& name, std::string_view suffix) {
    return std::filesystem::path(name.string() += suffix);
}

StoreResult MoveWithCompanions(const std::filesystem::path& from, const std::filesystem::path& to,
                               std::span<const std::string_view> companions) {
    // The main file goes first; if it cannot move, its companions stay with it.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return StoreResult::FromErrno(errno, "move " + from.string() + " aside to " + to.string());
    for (std::string_view c : companions) {
        std::error_code ec;
        // A companion that cannot follow is removed, since under the old name it would be taken
        // for part of the next file there. This does not affect the result.
        if (Present(WithSuffix(from, c)) && ::rename(WithSuffix(from, c).c_str(), WithSuffix(to, c).c_str()) != 0)
            std::filesystem::remove(WithSuffix(from, c), ec);
    }
    return StoreResult::Success();
}

}  // namespace

StoreResult MakeRoomForDamagedCopy(const std::filesystem::path& path, std::span<const std::string_view> companions) {
    namespace fs = std::filesystem;
    // Checks all the names before anything is renamed or removed, so a foreign entry stops the
    // call with the copies intact. A link is refused even if it leads to a regular file.
    for (int i = 0; i < KeptDamagedCopies; ++i) {
        std::error_code ec;
        const fs::path name = DamagedCopyName(path, i);
        if (Present(name) && !fs::is_regular_file(fs::symlink_status(name, ec)))
            return {StoreStatus::Failed, name.string() + " is not a file"};
    }
    const fs::path oldest = DamagedCopyName(path, KeptDamagedCopies - 1);
    if (Present(oldest)) {
        std::error_code ec;
        if (!fs::remove(oldest, ec) || ec)
            return {StoreStatus::Failed,
                    "cannot drop the oldest damaged copy " + oldest.string() + ": " + ec.message()};
        // Leftover companions would otherwise sit beside the next copy to receive this name.
        for (std::string_view c : companions) fs::remove(WithSuffix(oldest, c), ec);
        Log::Warning("Files: dropped the oldest damaged copy " + oldest.string() + "; " +
                     std::to_string(KeptDamagedCopies) + " are kept");
    }
    // Runs from old to new so that each target is free: 3 to 4, 2 to 3, 1 to 2, 0 to 1. The other
    // way round, copy 0 would overwrite copy 1. Unused names are skipped.
    for (int i = KeptDamagedCopies - 2; i >= 0; --i) {
        if (!Present(DamagedCopyName(path, i))) continue;
        if (StoreResult r = MoveWithCompanions(DamagedCopyName(path, i), DamagedCopyName(path, i + 1), companions);
            !r.Ok())
            return r;
    }
    return StoreResult::Success();
}

StoreResult MoveAside(const std::filesystem::path& path, std::span<const std::string_view> companions) {
    // Comes before making room, so that a missing file does not cost the oldest copy.
    if (!Present(path)) return {StoreStatus::NotFound, path.string() + " does not exist"};
    if (StoreResult r = MakeRoomForDamagedCopy(path, companions); !r.Ok()) return r;
    return MoveWithCompanions(path, DamagedCopyName(path, 0), companions);
}

StoreResult SyncFileAndFolder(const std::filesystem::path& path) {
    // Reading access is enough: fsync flushes the file's data whichever descriptor wrote it.
    RegularFile file = OpenRegularFile(path, O_RDONLY);
    if (!file.IsOpen()) return file.status;
    if (::fsync(file.fd) != 0) return StoreResult::FromErrno(errno, "fsync " + path.string());
    const std::filesystem::path folder = FolderOf(path);
    Descriptor dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) return StoreResult::FromErrno(errno, "open folder " + folder.string());
    // EINVAL is tolerated for the same reason as in AtomicWriteFile.
    if (::fsync(dir.fd) != 0 && errno != EINVAL)
        return StoreResult::FromErrno(errno, "fsync folder " + folder.string());
    return StoreResult::Success();
}

}  // namespace quibb

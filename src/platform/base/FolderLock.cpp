#include "platform/base/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Files.h"

namespace quibb {

namespace {

// flock without waiting, retried when a signal interrupts it; 0 or the errno.
int TryLock(int fd) {
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return rc == 0 ? 0 : errno;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    // A folder opens for reading even where it cannot be written (a read-only data folder is still locked).
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
        message_ = "cannot open the data folder " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    if (const int error = TryLock(folderFd_); error != 0) {
        state_ = error == EWOULDBLOCK ? State::InUse : State::Failed;
        message_ = state_ == State::InUse
                       ? "the data folder " + folder.string() + " is locked by another process"
                       : "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
        ::close(folderFd_);
        folderFd_ = -1;
        return;
    }
    state_ = State::Held;
    // The earlier versions' lock file: a copy of one of them may hold it. Anything else in its place (a link, a
    // folder), or a folder where it cannot be made, leaves only the folder's lock, which is the one that counts.
    const std::filesystem::path file = folder / FileName;
    RegularFile lockFile = OpenRegularFile(file, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (!lockFile.IsOpen()) return;
    if (TryLock(lockFile.fd) == EWOULDBLOCK) {
        state_ = State::InUse;
        message_ = file.string() + " is locked by another process";
        ::close(folderFd_);
        folderFd_ = -1;
        return;
    }
    fileFd_ = lockFile.Release();
}

FolderLock::~FolderLock() {
    // Closing the last descriptor releases each lock.
    if (fileFd_ >= 0) ::close(fileFd_);
    if (folderFd_ >= 0) ::close(folderFd_);
}

}  // namespace quibb

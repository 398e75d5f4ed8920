#pragma once
// One copy of the game per data folder: an advisory lock (flock) on the data folder itself, held for as long as the
// object lives. Nothing inside the folder stands for it, so deleting or replacing a file there (by a link, by a
// folder) cannot let a second copy in; the kernel releases it when the process ends, however it ends, so a copy
// that was killed never blocks the next start. Earlier versions locked the file `quibb.lock` in the folder instead;
// it is locked as well when it can be, so that such a copy and this one never run on one folder either.
#include <filesystem>
#include <string>

namespace quibb {

class FolderLock {
public:
    static constexpr const char* FileName = "quibb.lock";
    enum class State {
        Held,    // this process holds the folder
        InUse,   // another process holds it
        Failed,  // the folder could not be opened or its file system keeps no locks (see Message)
    };

    // Tries once, without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state_; }
    // Empty when held; otherwise what went wrong, naming the folder or the lock file.
    const std::string& Message() const { return message_; }

private:
    int folderFd_ = -1;
    int fileFd_ = -1;
    State state_ = State::Failed;
    std::string message_;
};

}  // namespace quibb

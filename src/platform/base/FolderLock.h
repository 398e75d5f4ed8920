#pragma once
// One copy of the game per data folder: an advisory lock (flock) on the file `quibb.lock` in the folder, held for as
// long as the object lives. The kernel releases it when the process ends, however it ends, so a copy that was
// killed never blocks the next start.
#include <filesystem>
#include <string>

namespace quibb {

class FolderLock {
public:
    static constexpr const char* FileName = "quibb.lock";
    enum class State {
        Held,    // this process holds the folder
        InUse,   // another process holds it
        Failed,  // the lock file could not be made or locked (see Message)
    };

    // Tries once, without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state_; }
    // Empty when held; otherwise what went wrong, naming the lock file.
    const std::string& Message() const { return message_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::string message_;
};

}  // namespace quibb

#pragma once
// Helpers for the storage tests (besides the shared temporary folder and quiet log): direct SQL on a store's file,
// and a small real file system that a test can fill up to get a genuine ENOSPC from the kernel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace quibb::test {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAllText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Runs SQL on the store's file through a separate connection, as another program (or a curious player) would:
// while the game holds the write lock for a moment, it waits for it rather than failing.
inline void ExecRaw(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of every row a query gives, as text, through a separate connection.
inline std::vector<std::string> QueryRaw(const std::filesystem::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows.emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Writes a file until the file system is full.
inline void FillUp(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char> chunk(4096, 'f');
    while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

constexpr int kNoTinyFilesystem = 77;

// Runs body in a child process that has its own mount namespace in which `mount` has set up the file system (true
// when it could). body returns an empty text on success, or a description of what went wrong. Returns that text, or
// nothing when this machine cannot make such a namespace (the caller then skips).
inline std::optional<std::string> RunInMountNamespace(const std::function<bool()>& mount,
                                                      const std::function<std::string()>& body);

// A tmpfs of `bytes` mounted at `mountPoint`.
inline std::optional<std::string> RunOnTinyFilesystem(const std::filesystem::path& mountPoint, std::size_t bytes,
                                                      const std::function<std::string()>& body) {
    return RunInMountNamespace(
        [&] {
            const std::string options = "size=" + std::to_string(bytes);
            return ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
        },
        body);
}

// `folder` as it is, made read-only (a bind mount of itself, remounted read-only): every write in it fails with
// EROFS, whoever writes, root included.
inline std::optional<std::string> RunOnReadOnlyFolder(const std::filesystem::path& folder,
                                                      const std::function<std::string()>& body) {
    return RunInMountNamespace(
        [&] {
            return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        },
        body);
}

inline std::optional<std::string> RunInMountNamespace(const std::function<bool()>& mount,
                                                      const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::string("pipe failed");
    pid_t pid = ::fork();
    if (pid < 0) return std::string("fork failed");
    if (pid == 0) {
        ::close(pipeFds[0]);
        bool ready = ::unshare(CLONE_NEWNS) == 0;
        if (!ready && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            // Unprivileged: map ourselves to root inside the new user namespace.
            std::string uid = "0 " + std::to_string(::getuid()) + " 1", gid = "0 " + std::to_string(::getgid()) + " 1";
            WriteAllText("/proc/self/setgroups", "deny");
            WriteAllText("/proc/self/uid_map", uid);
            WriteAllText("/proc/self/gid_map", gid);
            ready = true;
        }
        if (!ready || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !mount())
            ::_exit(kNoTinyFilesystem);
        std::string failure = body();
        if (::write(pipeFds[1], failure.data(), failure.size()) < 0) ::_exit(2);
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoTinyFilesystem) return std::nullopt;
    if (!WIFEXITED(status)) return "child ended abnormally: " + message;
    if (WEXITSTATUS(status) != 0 && message.empty()) return std::string("child failed without a message");
    return message;
}

}  // namespace quibb::test

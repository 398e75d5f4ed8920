/*
 * Checks a web address and passes it to an external program that opens it. Open validates first,
 * then picks the way to start: a launcher set through SetLauncher wins, otherwise the environment
 * may name the program, and xdg-open is the default. The launcher is shared by the whole process
 * and guarded by a mutex. SpawnDetached starts the program and leaves waiting for it to a detached
 * thread, so the caller learns whether it started, not whether a page opened.
 */
#include "platform/outside/BrowserLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/base/Log.h"

// Passed to the spawned program, which so inherits the variables of the game, such as those of the
// desktop session.
extern char** environ;

namespace quibb {

namespace {

std::mutex& LauncherMutex() {
    static std::mutex m;  // app-wide
    return m;
}

BrowserLauncher::Launcher& CurrentLauncher() {
    static BrowserLauncher::Launcher launcher;  // app-wide: empty means the real one
    return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool BrowserLauncher::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > MaxLength) return false;
    // The bytes are read as unsigned so that those from 0x80 up, as in UTF-8 text, are not taken
    // for negative values and refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool BrowserLauncher::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Not opening \"" + std::string(url.substr(0, 200)) + "\": only http and https addresses open");
        return false;
    }
    // Copied under the lock and called after it is released, so a launcher may itself call
    // SetLauncher without a deadlock.
    Launcher launcher;
    {
        std::lock_guard lock(LauncherMutex());
        launcher = CurrentLauncher();
    }
    std::string program = "xdg-open";
    if (!launcher) {
        if (const char* chosen = std::getenv("QUIBB_URL_OPENER")) {
            if (!*chosen) {
                Log::Info("URL opener: would open " + std::string(url) + " (QUIBB_URL_OPENER is empty: no browser)");
                return true;
            }
            program = chosen;
        }
    }
    const std::vector<std::string> argv = {program, std::string(url)};
    const bool started = launcher ? launcher(argv) : SpawnDetached(argv);
    if (!started) Log::Warning("Could not start " + program + " to open " + std::string(url));
    return started;
}

void BrowserLauncher::SetLauncher(Launcher launcher) {
    std::lock_guard lock(LauncherMutex());
    CurrentLauncher() = std::move(launcher);
}

bool BrowserLauncher::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers refer to the strings of argv, which must stay unchanged until the spawn
    // returns. The list ends with a null pointer, as the exec family requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        Log::Warning(std::string("posix_spawnp ") + args[0] + ": " + std::strerror(rc));
        return false;
    }
    // The opener exits on its own once it has handed the address on; reap it so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A wait interrupted by a signal is repeated; giving up there would leave the child
        // unreaped.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace quibb

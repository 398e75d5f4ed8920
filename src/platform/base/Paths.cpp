/*
 * Keeps one process-wide folder path, checked and made absolute when it is set, and builds the
 * paths of files directly inside it. SetDataDir stores the path as its last step, so a failed call
 * leaves the earlier folder in force. DataFile checks the name before it asks DataDir for the
 * folder, so a bad name is reported even when no folder is set.
 */
#include "platform/base/Paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace quibb {

namespace {
std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

[[noreturn]] void Fail(const std::filesystem::path& dir, const std::string& reason) {
    throw std::runtime_error("data folder \"" + dir.string() + "\": " + reason);
}
}  // namespace

void Paths::SetDataDir(const std::filesystem::path& dir) {
    if (dir.empty()) Fail(dir, "no folder given");
    std::error_code ec;
    // Resolved now, so a later change of the working directory does not move the data folder.
    std::filesystem::path abs = std::filesystem::absolute(dir, ec);
    if (ec) Fail(dir, ec.message());
    abs = abs.lexically_normal();
    if (std::filesystem::exists(abs, ec) && !std::filesystem::is_directory(abs, ec)) Fail(abs, "is not a folder");
    std::filesystem::create_directories(abs, ec);
    if (ec) Fail(abs, "cannot be created: " + ec.message());
    if (!std::filesystem::is_directory(abs, ec)) Fail(abs, "is not a folder");
    // A folder that can be read but not written is taken: the game then runs without saving and says so (the
    // preference store finds out and tells the player).
    if (::access(abs.c_str(), R_OK | X_OK) != 0) Fail(abs, std::string("cannot be read: ") + std::strerror(errno));
    Current() = abs;
}

bool Paths::HasDataDir() {
    return Current().has_value();
}

const std::filesystem::path& Paths::DataDir() {
    if (!Current()) throw std::logic_error("Paths: no data folder set");
    return *Current();
}

std::filesystem::path Paths::DataFile(std::string_view name) {
    const std::filesystem::path p(name);
    // "a/b" and "/a" are refused, which keeps the result directly inside the folder; a NUL would
    // end the name early in system calls.
    if (name.empty() || name == "." || name == ".." || p.has_parent_path() || p.is_absolute() ||
        name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        throw std::invalid_argument("Paths: \"" + std::string(name) + "\" is not a plain file name");
    return DataDir() / p;
}

void Paths::Clear() {
    Current().reset();
}

}  // namespace quibb

#pragma once
// The game's data folder (preference store, opened-tickets file, service logs). The app sets it once at start:
// from --data-dir, else the desktop's per-user preference folder it resolves itself. The folder is created when
// missing.
#include <filesystem>
#include <string>
#include <string_view>

namespace quibb {

class Paths {
public:
    // Makes dir the data folder, creating it (and its parents) when missing. Throws std::runtime_error with a
    // message naming the folder and the reason when it cannot be created, is not a folder, or cannot be read; a
    // folder that can be read but not written is taken (nothing is then saved, and the player is told).
    static void SetDataDir(const std::filesystem::path& dir);
    static bool HasDataDir();
    // Throws std::logic_error when no data folder is set.
    static const std::filesystem::path& DataDir();
    // A file in the data folder; name is a plain file name (no folders, not "." or ".."), else
    // std::invalid_argument.
    static std::filesystem::path DataFile(std::string_view name);
    // Forgets the data folder (tests).
    static void Clear();
};

}  // namespace quibb

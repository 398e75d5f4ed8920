#pragma once
// The game's preference stores: the plain store (prefs.sqlite in the data folder) and the obscured store beside
// it. Opened once at start-up by the app; every subsystem reaches them here.
#include <filesystem>
#include <memory>

#include "platform/store/ObscuredStore.h"
#include "platform/store/PreferenceStore.h"

namespace quibb {

class Prefs {
public:
    static void Open(const std::filesystem::path& dataFolder);
    static void Close();
    static bool IsOpen();
    static PreferenceStore& Plain();
    static ObscuredStore& Obscured();
    static const std::filesystem::path& DataFolder();
};

}  // namespace quibb

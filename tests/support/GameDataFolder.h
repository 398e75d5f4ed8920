#pragma once
// What a run of the game sets up before its first scene, over a fresh data folder of its own: the connectivity
// probe on loopback, localisation in English keeping its language file in the folder, and the preference stores
// open on it. At the end the stores close, localisation goes back to its uninitialised state and the folder is
// removed, so the next test starts from nothing.
#include <filesystem>

#include "core/Prefs.h"
#include "platform/base/Settings.h"
#include "platform/text/Localization.h"
#include "support/TempFolder.h"

namespace quibb::test {

class GameDataFolder {
public:
    GameDataFolder() : folder_("quibb-game") {
        Settings::Shared().Set("connectivity.host", "127.0.0.1");
        Localization::Shared().Shutdown();
        Localization::Options options;
        options.dataDir = folder_.Path().string();
        options.getEnv = [](const char*) -> const char* { return nullptr; };
        Localization::Shared().Init(options);
        Localization::Shared().SetCurrentLanguage("English");
        Prefs::Open(folder_.Path());
    }
    ~GameDataFolder() {
        Prefs::Close();
        Localization::Shared().Shutdown();
    }
    GameDataFolder(const GameDataFolder&) = delete;
    GameDataFolder& operator=(const GameDataFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

}  // namespace quibb::test

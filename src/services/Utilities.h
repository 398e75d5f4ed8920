#pragma once
// Small helpers of the service kit: the maker's web pages, the more-games link of the settings screen and the
// URL opener the game uses (http and https only, see UrlOpener).
#include <string>
#include <string_view>

namespace quibb {

class Utilities {
public:
    enum class GameCategory { arcade = 0, idle = 1, puzzle = 2, towerdefense = 3, casual = 4, casino = 5 };

    static constexpr const char* DATA_FORMAT_US = "en-US";

    // The maker's pages on its web host ("links.host" in the settings).
    static std::string URL_PRIVACY_POLICY();
    static std::string URL_TERMS_AND_CONDITIONS();
    static std::string URL_MORE_GAMES();
    static std::string URL_SUPPORT();

    // Opens "/moregames.php?source={0}&platform={1}&category={2}" on the maker's host with the app's package id,
    // "android" and the category's name.
    static void OpenMoreGames(GameCategory category);
    // The more-games address OpenMoreGames opens.
    static std::string MoreGamesURL(GameCategory category);
    // The value's name in lower case ("casino", "towerdefense").
    static std::string GamecategoryToURLStringParam(GameCategory category);
    // Opens a web address in the desktop's browser; false when it is refused or could not be opened.
    static bool OpenURL(std::string_view url);
    // Nothing to do on this platform: formatting never depends on the system's calendars.
    static void CultureFix() {}

    // The app's package identifier ("app.packageId" in the settings).
    static std::string PackageId();
    // The web host of the maker's pages, without a trailing slash.
    static std::string WebHost();
};

}  // namespace quibb

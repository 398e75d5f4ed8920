/*
 * Builds the web addresses the game opens from two settings, the host and the package id, and
 * passes them to UrlOpener. The settings are read on each call, so no address is cached here.
 */
#include "services/Utilities.h"

#include "platform/base/Settings.h"
#include "platform/text/TextFormat.h"
#include "services/UrlOpener.h"

namespace quibb {

namespace {

// Percent-encodes everything but the unreserved characters, so a configured value cannot change the query.
std::string QueryValue(std::string_view v) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so c >> 4 stays in 0..15 as an index. '&'
    // (0x26) becomes "%26", and a multi-byte UTF-8 character is encoded byte by byte.
    for (unsigned char c : v) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace

std::string Utilities::WebHost() {
    // Trailing slashes are dropped because the callers append paths that begin with one.
    std::string host = Settings::Shared().GetString("links.host", "https://www.zorvik.example");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

std::string Utilities::PackageId() {
    return Settings::Shared().GetString("app.packageId", "com.zorvik.quibb");
}

std::string Utilities::URL_PRIVACY_POLICY() {
    return WebHost() + "/policy";
}
std::string Utilities::URL_TERMS_AND_CONDITIONS() {
    return WebHost() + "/terms";
}
std::string Utilities::URL_MORE_GAMES() {
    return WebHost() + "/games";
}
std::string Utilities::URL_SUPPORT() {
    return WebHost() + "/support";
}

std::string Utilities::GamecategoryToURLStringParam(GameCategory category) {
    switch (category) {
        case GameCategory::arcade:
            return "arcade";
        case GameCategory::idle:
            return "idle";
        case GameCategory::puzzle:
            return "puzzle";
        case GameCategory::towerdefense:
            return "towerdefense";
        case GameCategory::casual:
            return "casual";
        case GameCategory::casino:
            return "casino";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "casino";
}

std::string Utilities::MoreGamesURL(GameCategory category) {
    // Only the package id is encoded, since it comes from the settings; the other two values are
    // fixed lower-case words.
    return WebHost() + Format("/moregames.php?source={0}&platform={1}&category={2}", QueryValue(PackageId()), "android",
                              GamecategoryToURLStringParam(category));
}

void Utilities::OpenMoreGames(GameCategory category) {
    OpenURL(MoreGamesURL(category));
}

bool Utilities::OpenURL(std::string_view url) {
    return UrlOpener::Open(url);
}

}  // namespace quibb

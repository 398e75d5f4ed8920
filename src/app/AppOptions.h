#pragma once
// The command line of the quibb program: which backend runs the game, for how long, and where the data folder is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quibb {

class AppOptions {
public:
    enum class Backend { Desktop, Headless };

    Backend backend = Backend::Desktop;
    // How long to run before the normal shutdown; unset: until the game quits. Headless runs count game time at
    // the fixed step.
    std::optional<double> seconds;
    // The data folder; empty for the desktop's per-user preference folder.
    std::string dataDir;
    bool help = false;
    // The window's size in screen points (desktop), or the size of the window the headless screenshots and scripts
    // stand for; unset: the default portrait 540 x 960 window.
    std::optional<std::pair<int, int>> window;
    bool fullscreen = false;
    // Headless: after the run, write what the window would show to this PNG file.
    std::string screenshot;
    // Headless: the script to play (see HeadlessScript); its end ends the run.
    std::string script;
    // Runs the service kit's small demonstration scene instead of the game.
    bool demo = false;
    // A JSON file the local remote configuration answers with (as values from the server); empty: the data
    // folder's remote-config.json when there is one.
    std::string remoteConfig;
    // The seed of the game's random numbers; unset: from the system's entropy.
    std::optional<uint64_t> seed;
    // How the local ad stand-in behaves: "never", "always" or "flaky"; empty: as the settings say ("always").
    std::string ads;

    // Parses the arguments after the program name ("--name value" or "--name=value"). On a bad command line it
    // returns nothing and puts a message saying what is wrong into error.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // The --help text.
    static std::string Usage(std::string_view program);
};

}  // namespace quibb

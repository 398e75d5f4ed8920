#pragma once
// The command line of the quibb program: which backend runs the game, for how long, and where the data folder is.
#include <optional>
#include <string>
#include <string_view>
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

    // Parses the arguments after the program name ("--name value" or "--name=value"). On a bad command line it
    // returns nothing and puts a message saying what is wrong into error.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // The --help text.
    static std::string Usage(std::string_view program);
};

}  // namespace quibb

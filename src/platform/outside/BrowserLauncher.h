#pragma once
// The desktop's URL opener: hands a web address to `xdg-open`, started directly with an argument vector (no
// shell, so nothing in the address is ever interpreted as a command). Only http and https addresses are opened;
// anything else (file:, javascript:, an address with blanks or control characters, an address longer than
// MaxLength) is refused with a warning. The environment variable QUIBB_URL_OPENER, when set, names the program to
// start instead; set to an empty text, nothing is started and the address is only logged (every test process runs
// so). Tests can also replace the launcher.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quibb {

class BrowserLauncher {
public:
    static constexpr std::size_t MaxLength = 2048;
    // Starts argv[0] with the arguments argv; true when it could be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Whether url is an address the opener accepts: "http://" or "https://" (any case) followed by a host, no
    // blanks or control characters, at most MaxLength bytes.
    static bool IsWebAddress(std::string_view url);
    // Opens url; false when it is refused or the opener could not be started (both logged).
    static bool Open(std::string_view url);

    // Replaces the launcher (an empty one restores the real one).
    static void SetLauncher(Launcher launcher);
    // The real launcher: posix_spawnp with stdin from /dev/null; the child is reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);
};

}  // namespace quibb

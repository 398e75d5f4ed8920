#pragma once
// Opens web addresses in the system's browser (BrowserLauncher: `xdg-open` with an argument vector, no shell). Only
// absolute http and https addresses with a host and no spaces or control characters are accepted, so no other kind
// of address (a file, a program's own scheme) can be handed on.
#include <string_view>

namespace quibb {

class UrlOpener {
public:
    // Whether the address was accepted and handed to the browser.
    static bool Open(std::string_view url);
    static bool IsWebAddress(std::string_view url);
};

}  // namespace quibb

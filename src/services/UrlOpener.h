#pragma once
// Opens web addresses in the system's browser. Placeholder until the service layer is built: it checks the address
// and logs it; nothing is opened. Only absolute http and https addresses with a host and no spaces or control
// characters are accepted, so no other kind of address (a file, a program's own scheme) can be handed on.
#include <string_view>

namespace quibb {

class UrlOpener {
public:
    // Whether the address was accepted.
    static bool Open(std::string_view url);
    static bool IsWebAddress(std::string_view url);
};

}  // namespace quibb

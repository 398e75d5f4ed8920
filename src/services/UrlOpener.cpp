/*
 * Forwards both calls unchanged to BrowserLauncher, which decides on the address and does the
 * launch.
 */
#include "services/UrlOpener.h"

#include "platform/outside/BrowserLauncher.h"

namespace quibb {

bool UrlOpener::Open(std::string_view url) {
    return BrowserLauncher::Open(url);
}

bool UrlOpener::IsWebAddress(std::string_view url) {
    return BrowserLauncher::IsWebAddress(url);
}

}  // namespace quibb

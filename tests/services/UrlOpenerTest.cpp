// The URL opener takes only web addresses.
#include <gtest/gtest.h>

#include <string>

#include "services/UrlOpener.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

// Only the value returned by Open is checked, with the address in the trace so that a failing row
// can be told apart.
TEST(UrlOpener, OnlyAbsoluteHttpAndHttpsAddressesWithAHostAreOpened) {
    test::QuietLog quiet;
    struct Case {
        std::string url;
        bool opened;
    };
    // The upper-case row shows that the scheme matches in either case. The last row passes its
    // length, 24 (22 characters of address, a NUL and an x), because a string built from the
    // literal alone would end at the NUL.
    const Case cases[] = {
        {"https://store.example/apps/quibb", true},
        {"http://store.example", true},
        {"HTTPS://store.example/?id=1#top", true},
        {"", false},
        {"https://", false},
        {"https:///apps", false},
        {"https://?q=1", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=quibb", false},
        {"store.example/apps", false},
        {"https://store.example/a b", false},
        {"https://store.example/\n", false},
        {std::string("https://store.example/\0x", 24), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::Open(c.url), c.opened);
    }
}

}  // namespace
}  // namespace quibb

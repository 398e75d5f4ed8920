/*
 * Calls Format with patterns and arguments and compares the resulting text, first for valid
 * placeholders, then under a system locale that uses a decimal comma, and last for placeholders it
 * cannot fill. The last test also captures the log, since a bad placeholder stays in the output as
 * written and is reported there once for its pattern.
 */
#include "platform/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/Log.h"
#include "support/CommaLocale.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

TEST(TextFormat, FormatsNumbersAndTexts) {
    struct Case {
        std::string got, want;
    };
    // Halves round away from zero (2.5 gives 3, -2.5 gives -3), and 1.005 gives 1.01 although the
    // nearest double lies slightly below it. A result that rounds to zero loses its minus sign:
    // -0.4 gives "0". Hexadecimal of a negative int shows its 32 bits, so -1 gives FFFFFFFF.
    const Case cases[] = {
        {Format("{0} of {1}", "two", 3), "two of 3"},
        {Format("{1}{0}{1}", 'a', std::string("b")), "bab"},
        {Format("{{0}} {0}", 7), "{0} 7"},
        {Format("{0:D2}:{1:D2}:{2:D2}", 5, 0, 123), "05:00:123"},
        {Format("{0:D2}", -5), "-05"},
        {Format("{0:D2} : {1:D2}", "07", "--"), "07 : --"},  // a format on a text is ignored
        {Format("{0:N0}", 1200000), "1,200,000"},
        {Format("{0:N0}", std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615"},
        {Format("{0:N0}", std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808"},
        {Format("{0:N0}", 999), "999"},
        {Format("{0:N0}", 2.5), "3"},
        {Format("{0:N0}", -2.5f), "-3"},
        {Format("{0:N0}", -0.4), "0"},
        {Format("{0:N}", 1234.5), "1,234.50"},
        {Format("{0:N2}", 1.005), "1.01"},
        {Format("{0:N1}", 999999.96), "1,000,000.0"},
        {Format("{0:0}", 25.0f), "25"},
        {Format("{0:0}", 1.5f), "2"},
        {Format("{0:0.00}", 1.5f), "1.50"},
        {Format("{0:0.00}", 2.345f), "2.35"},
        {Format("{0:0.00}", 0.004), "0.00"},
        {Format("{0:0.00}", 12), "12.00"},
        {Format("{0:#,##0.0#}", 1234.567), "1,234.57"},
        {Format("{0:#,##0.0#}", 1234.5), "1,234.5"},
        {Format("{0:X}", 0xA6216D9u), "A6216D9"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0}", 37.5f), "37.5"},
        {Format("{0}", 1.1f), "1.1"},
        {Format("{0}/{1}", 1.5f, 1000.0f), "1.5/1000"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", 1e15), "1E+15"},
        {Format("{0}", 123456789012345.0), "123456789012345"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 0.00001), "1E-05"},
        {Format("{0}", 1e7f), "1E+07"},
        {Format("{0}", -0.0), "0"},
        {Format("{0}", std::numeric_limits<double>::infinity()), "Infinity"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0}", static_cast<unsigned char>(200)), "200"},
        {Format("no placeholders"), "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TextFormat, IgnoresTheSystemLocale) {
    test::CommaLocale locale;
    // Without an active comma locale the comparison below would pass whatever Format did, so a
    // missing locale fails the test instead of slipping through.
    ASSERT_TRUE(locale.Active()) << test::CommaLocale::Name << " is not installed (tools/ensure-deps.sh makes it)";
    EXPECT_EQ(Format("{0:N2} {1} {2:0.00} {3:X}", 1234.5, 0.5f, 2.345f, 255), "1,234.50 0.5 2.35 FF");
}

TEST(TextFormat, LeavesBadPlaceholdersAsWrittenAndLogsThemOnce) {
    test::QuietLog quiet;
    struct Case {
        const char* pattern;
        std::string want;
    };
    const Case cases[] = {
        {"a {2} b", "a {2} b"},  // no such argument
        {"{x} {0}", "{x} 1"},    // not an index
        {"{-1}", "{-1}"},
        {"{0", "{0"},  // never closed
        {"{ {0}", "{ 1"},
        {"close } here {0}", "close } here 1"},
        {"{0:Q}", "{0:Q}"},            // unknown format
        {"{0:D2} {1:D}", "01 {1:D}"},  // D needs an integer
        {"{0:D100}", "{0:D100}"},      // precision too large
        {"{0:0.0.0}", "{0:0.0.0}"},
        {"{0,5}", "{0,5}"},  // alignment is not supported
        {"{99999999999999999999}", "{99999999999999999999}"},
    };
    // A problem is logged once per process: each run of this test (--gtest_repeat) writes patterns of its own.
    static int run = 0;
    const std::string tag = "run " + std::to_string(++run) + ": ";
    LogCapture log;
    // The arguments are the same for all patterns: 1 is {0} and 2.5 is {1}. That is why {2} has no
    // argument and {1:D} is refused, while {0:D2} in the same pattern still becomes 01.
    for (const auto& c : cases) {
        const std::string pattern = tag + c.pattern;
        EXPECT_EQ(Format(pattern, 1, 2.5), tag + c.want) << pattern;
        // The second call with the same pattern must add nothing to the log; the counts below
        // depend on it.
        Format(pattern, 1, 2.5);
    }
    EXPECT_EQ(log.Count("Format: \"{2}\" in \"" + tag + "a {2} b\" has no argument (2 given); left as written"), 1);
    EXPECT_EQ(log.Count("in \"" + tag + "{0:Q}\""), 1);
    // Twelve patterns formatted twice make 24 calls but must leave 12 lines, so this also catches
    // a case that logs nothing or logs twice.
    EXPECT_EQ(static_cast<int>(log.Lines().size()), static_cast<int>(std::size(cases)));
}

}  // namespace
}  // namespace quibb

/*
 * Writes small settings files into temporary folders, loads them through Settings::Load and checks
 * the values read back, the messages in Errors() and the warnings in the log. Load takes a
 * defaults path, then an override path, and QUIBB_SETTINGS can name a further file. A file that
 * cannot be used makes Load return false and adds an error, while values from a good file stay
 * readable. Getters take a fallback, so the tests pick fallbacks that a wrong parse would not
 * produce. Log captures and environment changes have to be in place before the Load they are meant
 * to affect.
 */
#include "platform/base/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/StoreTestSupport.h"
#include "support/CommaLocale.h"
#include "support/HangGuard.h"
#include "support/QuietLog.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

// A settings file in a folder of its own.
class SettingsFile {
public:
    // The stream is a temporary, so it is flushed and closed when the statement ends and a later
    // Load sees the whole content. Binary mode and a std::string keep byte-order marks and NUL
    // bytes as given.
    explicit SettingsFile(const std::string& content) : folder_("quibb-settings") {
        std::ofstream(Path(), std::ios::binary) << content;
    }
    std::string Path() const { return (folder_ / "settings.json").string(); }

private:
    // Initialised before the constructor body runs, which matters because Path() already needs it
    // there.
    test::TempFolder folder_;
};

TEST(Settings, ReadsNumbersWithADotWhateverTheSystemLocale) {
    // "scale" is a number held as text, so both the JSON number reader and the text conversion are
    // tried under the comma locale.
    SettingsFile file(R"({"probe": {"interval": 0.8, "scale": "1.25", "port": 53}})");
    test::CommaLocale locale;
    ASSERT_TRUE(locale.Active()) << test::CommaLocale::Name << " is not installed (tools/ensure-deps.sh makes it)";
    Settings s;
    ASSERT_TRUE(s.Load(file.Path(), ""));
    EXPECT_DOUBLE_EQ(s.GetDouble("probe.interval", -1.0), 0.8);
    EXPECT_DOUBLE_EQ(s.GetDouble("probe.scale", -1.0), 1.25);
    EXPECT_EQ(s.GetInt("probe.port", -1), 53);
    // A comma is not a decimal separator in a settings file, whatever the locale says.
    s.Set("probe.comma", "0,8");
    // Reading the comma as a decimal point would give 0.8 and stopping at it would give 0, so only
    // a refusal gives -1.
    EXPECT_DOUBLE_EQ(s.GetDouble("probe.comma", -1.0), -1.0);
}

// The accepted texts use fallback 0 and the refused ones 7: a parse that stopped early would
// return 2.5 for "2.5x", not 7.
TEST(Settings, DoublesParseOnlyWholeNumbers) {
    Settings s;
    s.Set("a", "2.5");
    s.Set("b", "-1e3");
    s.Set("c", "2.5x");
    s.Set("d", "");
    s.Set("e", "fast");
    EXPECT_DOUBLE_EQ(s.GetDouble("a", 0), 2.5);
    EXPECT_DOUBLE_EQ(s.GetDouble("b", 0), -1000.0);
    EXPECT_DOUBLE_EQ(s.GetDouble("c", 7), 7);
    EXPECT_DOUBLE_EQ(s.GetDouble("d", 7), 7);
    EXPECT_DOUBLE_EQ(s.GetDouble("e", 7), 7);
    EXPECT_DOUBLE_EQ(s.GetDouble("missing", 7), 7);
}

TEST(Settings, AFileThatCannotBeUsedIsReportedWithWhatIsWrongAndWhere) {
    // Keeps a QUIBB_SETTINGS value from the surrounding environment from bringing another file
    // into the load.
    test::ScopedEnv env("QUIBB_SETTINGS", nullptr);
    test::QuietLog quiet;
    const struct {
        const char* name;
        // A std::string, not a char pointer, because the UTF-16 case contains NUL bytes and passes
        // its length of 6 explicitly.
        std::string text;
        // Fragments that must all occur in the one error, in whatever order.
        std::vector<std::string> said;
    } cases[] = {
        {"a number out of range",
         R"({"ads": {"fillRate": 0.5, "loadDelaySeconds": 1e400}})",
         {"\"ads.loadDelaySeconds\"", "number overflow", "1e400"}},
        {"a syntax error in a list", R"({"list": [1, 2, oops]})", {"\"list[2]\"", "line 1", "syntax error"}},
        {"a text cut short", R"({"connectivity": {"host": "127.0)", {"\"connectivity.host\"", "parse error"}},
        {"UTF-16 text", std::string("\xFF\xFE{\0}\0", 6), {"UTF-16 (little-endian)", "UTF-8"}},
        {"a list, not an object", "[1, 2]", {"holds an array, not a JSON object"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFile bad(c.text);
        Settings s;
        EXPECT_FALSE(s.Load(bad.Path(), ""));
        ASSERT_EQ(s.Errors().size(), 1u);
        // With start position 0, rfind can match only at the very beginning, so this requires the
        // message to open with the file's path.
        EXPECT_EQ(s.Errors()[0].rfind(bad.Path(), 0), 0u) << s.Errors()[0];
        for (const std::string& part : c.said) EXPECT_NE(s.Errors()[0].find(part), std::string::npos) << s.Errors()[0];
    }
    // A UTF-8 byte-order mark, as some editors write one, is no problem at all.
    SettingsFile marked(
        "\xEF\xBB\xBF"
        R"({"connectivity": {"port": 53}})");
    Settings s;
    EXPECT_TRUE(s.Load(marked.Path(), ""));
    EXPECT_EQ(s.GetInt("connectivity.port", -1), 53);
}

TEST(Settings, AValueOfTheWrongTypeOrOutOfRangeReadsAsItsFallbackWithAWarningNamingTheKey) {
    SettingsFile file(R"({"connectivity": {"port": "fifty-three", "big": 99999999999, "list": [1], "far": 70000},)"
                      R"( "ads": {"fillRate": 5, "never": "nan", "half": 0.5}})");
    test::ScopedEnv env("QUIBB_SETTINGS", nullptr);
    test::QuietLog quiet;
    // Has to exist before the getters run, since the warnings come from reading a value and not
    // only from loading the file.
    LogCapture log;
    Settings s;
    ASSERT_TRUE(s.Load(file.Path(), ""));
    EXPECT_EQ(s.GetInt("connectivity.port", 53), 53);
    // 99999999999 is above 2147483647, the largest 32-bit int, and must not wrap to some other
    // number.
    EXPECT_EQ(s.GetInt("connectivity.big", 7), 7);
    EXPECT_EQ(s.GetInt("connectivity.list", 7), 7);
    // 70000 fits an int but not the range 1 to 65535. Clamping would give 65535 and cutting to 16
    // bits 4464, so 53 shows that the fallback was used.
    EXPECT_EQ(s.GetInt("connectivity.far", 53, 1, 65535), 53);
    EXPECT_DOUBLE_EQ(s.GetDouble("ads.fillRate", 0.5, 0, 1), 0.5);
    // No range is given here, so "nan" has to be refused by the conversion itself.
    EXPECT_DOUBLE_EQ(s.GetDouble("ads.never", 0.25), 0.25);
    EXPECT_DOUBLE_EQ(s.GetDouble("ads.half", 0.25, 0, 1), 0.5);
    for (const char* key :
         {"\"connectivity.port\" is fifty-three", "\"connectivity.big\" is 99999999999", "\"connectivity.list\" is [1]",
          "\"connectivity.far\" is 70000, not a whole number from 1 to 65535",
          "\"ads.fillRate\" is 5, not a number from 0 to 1", "\"ads.never\" is nan"})
        EXPECT_EQ(log.Count(key), 1) << key;
    // Once per key, however often it is read.
    EXPECT_EQ(s.GetInt("connectivity.port", 53), 53);
    EXPECT_EQ(log.Count("\"connectivity.port\""), 1);
    // 0.5 lies inside 0 to 1, so a valid read must leave no trace in the log.
    EXPECT_FALSE(log.Contains("ads.half"));
}

TEST(Settings, ADeeplyNestedFileIsRefusedWithoutExhaustingTheStack) {
    test::QuietLog quiet;
    // Each level would otherwise cost a stack frame (reading, dumping or freeing it) and, for objects, a dotted key
    // as long as the path to it.
    const int depth = 100000;
    auto repeat = [](const std::string& piece, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += piece;
        return text;
    };
    // The last case marks the limit: 32 objects around one array make 33 levels, so 32 is the
    // deepest nesting allowed and arrays count like objects.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"objects", repeat("{\"a\":", depth) + "1" + repeat("}", depth)},
        {"arrays under a key", "{\"a\":" + repeat("[", depth) + repeat("]", depth) + "}"},
        {"arrays and objects", "{\"a\":" + repeat("[{\"b\":", depth) + "1" + repeat("}]", depth) + "}"},
        {"one level past the cap", repeat("{\"a\":", 32) + "[1]" + repeat("}", 32)},
    };
    SettingsFile good(R"({"connectivity": {"host": "127.0.0.1"}, "list": [[1, 2], {"x": "]]]"}]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFile deep(c.text);
        Settings s;
        // The good file goes in as the defaults and the deep one as the override, so Load reports
        // failure although half of its input was fine.
        EXPECT_FALSE(s.Load(good.Path(), deep.Path()));
        ASSERT_EQ(s.Errors().size(), 1u);
        EXPECT_NE(s.Errors()[0].find(deep.Path()), std::string::npos);
        EXPECT_NE(s.Errors()[0].find("nested"), std::string::npos) << s.Errors()[0];
        // The file that did load keeps its values; brackets inside a text count for nothing.
        EXPECT_EQ(s.GetString("connectivity.host", ""), "127.0.0.1");
        // A list read as a string comes back as compact JSON, without the spaces that the file
        // had.
        EXPECT_EQ(s.GetString("list", ""), R"([[1,2],{"x":"]]]"}])");
    }
}

TEST(Settings, AFifoOrADeviceInPlaceOfASettingsFileIsRefusedAtOnce) {
    test::TempFolder dir;
    const std::string fifo = (dir / "fifo.json").string(), zero = (dir / "zero.json").string(),
                      folder = (dir / "folder.json").string();
    // Nothing ever opens the FIFO for writing, so a plain blocking open for reading would never
    // return.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    std::filesystem::create_directory(folder);
    SettingsFile good(R"({"connectivity": {"host": "127.0.0.1"}})");
    const struct {
        const char* name;
        // Paths for Load's two arguments and for QUIBB_SETTINGS; an empty env becomes nullptr
        // below.
        std::string defaults, override, env;
    } cases[] = {
        {"FIFO as the data folder's settings.json", good.Path(), fifo, ""},
        {"link to /dev/zero as the data folder's settings.json", good.Path(), zero, ""},
        {"folder as the data folder's settings.json", good.Path(), folder, ""},
        {"FIFO as QUIBB_SETTINGS", good.Path(), "", fifo},
        {"link to /dev/zero as QUIBB_SETTINGS", good.Path(), "", zero},
        {"FIFO as the shipped defaults", fifo, good.Path(), ""},
    };
    test::QuietLog quiet;
    // Blocking on a FIFO or reading /dev/zero forever would hang the test; the alarm ends it as a failure instead.
    test::HangGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv env("QUIBB_SETTINGS", c.env.empty() ? nullptr : c.env.c_str());
        LogCapture log;
        Settings s;
        EXPECT_FALSE(s.Load(c.defaults, c.override));
        ASSERT_EQ(s.Errors().size(), 1u);
        EXPECT_NE(s.Errors()[0].find("not a regular file"), std::string::npos) << s.Errors()[0];
        EXPECT_TRUE(log.Contains("cannot be read"));
        // The host comes from the good file in whichever slot it sits. In the last case that is
        // the override, so unusable defaults must not stop the later file from loading.
        EXPECT_EQ(s.GetString("connectivity.host", ""), "127.0.0.1");
    }
}

}  // namespace
}  // namespace quibb

#include "platform/base/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/CommaLocale.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

// A settings file in a folder of its own.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& content) : folder_("quibb-settings") {
        std::ofstream(Path(), std::ios::binary) << content;
    }
    std::string Path() const { return (folder_ / "settings.json").string(); }

private:
    test::TempFolder folder_;
};

TEST(Settings, ReadsNumbersWithADotWhateverTheSystemLocale) {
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
    EXPECT_DOUBLE_EQ(s.GetDouble("probe.comma", -1.0), -1.0);
}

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

TEST(Settings, ADeeplyNestedFileIsRefusedWithoutExhaustingTheStack) {
    test::QuietLog quiet;
    // Each level would otherwise cost a stack frame and a dotted key as long as the path to it.
    const int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    for (int i = 0; i < depth; ++i) text += "}";
    SettingsFile deep(text);
    SettingsFile good(R"({"connectivity": {"host": "127.0.0.1"}})");
    Settings s;
    EXPECT_FALSE(s.Load(good.Path(), deep.Path()));
    ASSERT_EQ(s.Errors().size(), 1u);
    EXPECT_NE(s.Errors()[0].find(deep.Path()), std::string::npos);
    // The file that did load keeps its values.
    EXPECT_EQ(s.GetString("connectivity.host", ""), "127.0.0.1");
}

}  // namespace
}  // namespace quibb

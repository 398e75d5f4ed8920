#include "platform/base/Settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"

namespace quibb {
namespace {

class SettingsFile {
public:
    explicit SettingsFile(const std::string& content) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quibb-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        std::ofstream(Path(), std::ios::binary) << content;
    }
    ~SettingsFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string Path() const { return (folder_ / "settings.json").string(); }

private:
    std::filesystem::path folder_;
};

// Switches the C locale to one that writes numbers with a decimal comma, when one is installed.
class CommaLocale {
public:
    CommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "sk_SK.UTF-8", "fr_FR.UTF-8", "de_DE", "de_DE@euro"})
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                break;
            }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

TEST(Settings, ReadsNumbersWithADotWhateverTheSystemLocale) {
    SettingsFile file(R"({"probe": {"interval": 0.8, "scale": "1.25", "port": 53}})");
    Settings s;
    ASSERT_TRUE(s.Load(file.Path(), ""));
    CommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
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
    Log::SetConsole(false);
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
    Log::SetConsole(true);
}

}  // namespace
}  // namespace quibb

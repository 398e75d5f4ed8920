#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "platform/base/Paths.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

TEST(AppOptions, ParsesGoodCommandLines) {
    std::string error;
    auto o = AppOptions::Parse({"--headless", "--seconds", "2", "--data-dir", "/tmp/q"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->backend, AppOptions::Backend::Headless);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.0);
    EXPECT_EQ(o->dataDir, "/tmp/q");

    o = AppOptions::Parse({"--seconds=0.5", "--data-dir=x"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->backend, AppOptions::Backend::Desktop);
    EXPECT_DOUBLE_EQ(*o->seconds, 0.5);
    EXPECT_EQ(o->dataDir, "x");

    o = AppOptions::Parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->seconds);
    EXPECT_TRUE(o->dataDir.empty());

    o = AppOptions::Parse({"--help"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->help);
    for (const char* option : {"--headless", "--seconds", "--data-dir", "--help"})
        EXPECT_NE(AppOptions::Usage("quibb").find(option), std::string::npos) << option;
}

TEST(AppOptions, RejectsBadCommandLinesSayingWhy) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"extra"}, "unknown option \"extra\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "not \"abc\""},
        {{"--seconds", "-1"}, "not \"-1\""},
        {{"--seconds", "nan"}, "not \"nan\""},
        {{"--seconds", "2x"}, "not \"2x\""},
        {{"--seconds", "1e300"}, "not \"1e300\""},
        {{"--seconds", "1", "--seconds", "2"}, "more than once"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless"}, "--headless needs --seconds S"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
}

TEST(AppRunner, HeadlessRunAdvancesGameTimeAtTheFixedStepAndCreatesTheDataFolder) {
    test::TempFolder folder("quibb-app-run");
    const fs::path dir = folder / "nested";
    std::string error;
    auto o = AppOptions::Parse({"--headless", "--seconds", "2", "--data-dir", dir.string()}, error);
    ASSERT_TRUE(o) << error;
    AppRunner runner(*o);
    std::ostringstream err;
    EXPECT_EQ(runner.Run(err), 0) << err.str();
    EXPECT_EQ(runner.FramesRun(), 120);
    EXPECT_NEAR(runner.GameSeconds(), 2.0, 1e-4);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(Paths::DataDir(), dir);
    EXPECT_EQ(Paths::DataFile("op.dat"), dir / "op.dat");
    EXPECT_THROW(Paths::DataFile("../op.dat"), std::invalid_argument);
    Paths::Clear();
}

TEST(AppRunner, ADataFolderThatCannotBeMadeFailsClearly) {
    test::TempFolder folder("quibb-app-blocked");
    const fs::path& base = folder.Path();
    std::ofstream(base / "file") << "x";
    AppOptions o;
    o.backend = AppOptions::Backend::Headless;
    o.seconds = 1;
    o.dataDir = (base / "file").string();
    std::ostringstream err;
    EXPECT_EQ(AppRunner(o).Run(err), 1);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos) << err.str();

    o.dataDir = (base / "file" / "below").string();
    err.str("");
    EXPECT_EQ(AppRunner(o).Run(err), 1);
    EXPECT_NE(err.str().find("cannot be created"), std::string::npos) << err.str();
    Paths::Clear();
}

}  // namespace
}  // namespace quibb

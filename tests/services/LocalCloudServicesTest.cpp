/*
 * Checks the on-machine cloud services: sign-in against a stored install id, and the configuration
 * fetch against a file named in the settings. Sign-in answers inside the call, while a fetch
 * answers in a later engine step, so the fixture owns an engine and its Fetch helper steps it
 * once.
 */
#include "services/CloudServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/Prefs.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

using Origin = CloudServices::ConfigOrigin;

struct LocalCloudTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    Engine engine;
    LocalCloudServices cloud;
    // The setting is process-wide, so a path into this test's folder must not reach the next test.
    ~LocalCloudTest() override { Settings::Shared().Set("services.remoteConfigFile", ""); }
    // Gives the origin of the answer, or an empty optional if one step brought none. The callback
    // writes through references to this call's locals, so the answer has to arrive before the
    // return.
    std::optional<Origin> Fetch(nlohmann::json& config) {
        std::optional<Origin> origin;
        cloud.FetchConfigs([&](Origin o, const nlohmann::json& c) {
            origin = o;
            config = c;
        });
        EXPECT_FALSE(origin) << "the answer never comes inside the call";
        engine.Step(1.0f / 60);
        return origin;
    }
};

TEST_F(LocalCloudTest, SignInKeepsOneInstallIdInTheStoreAndNeverLogsIt) {
    LogCapture log;
    bool ok = false;
    // Nothing on the machine to wait for: both answer in the call, so the start-up walk loses no frame to them.
    cloud.Initialize("production", [&](bool r, const std::string&) { ok = r; });
    ASSERT_TRUE(ok);
    ok = false;
    cloud.SignInAnonymously([&](bool r, const std::string&) { ok = r; });
    ASSERT_TRUE(ok);
    ASSERT_TRUE(cloud.IsSignedIn());
    const std::string id = Prefs::Plain().GetString(LocalCloudServices::kInstallIdKey, "");
    EXPECT_EQ(id.size(), 32u);
    // A second service object plays the next run: it must find the stored id and not make another.
    LocalCloudServices again;
    again.Initialize("production", [](bool, const std::string&) {});
    engine.Step(1.0f / 60);
    again.SignInAnonymously([](bool, const std::string&) {});
    engine.Step(1.0f / 60);
    EXPECT_EQ(Prefs::Plain().GetString(LocalCloudServices::kInstallIdKey, ""), id);
    EXPECT_FALSE(log.Contains(id));
}

TEST_F(LocalCloudTest, AFetchAnswersRemoteWithAConfiguredFileElseDefault) {
    nlohmann::json config;
    EXPECT_EQ(Fetch(config), Origin::Default);
    const auto file = data.Path() / "rc.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // fetch.
    std::ofstream(file) << R"({"fakeMsgProbability":0.5})";
    Settings::Shared().Set("services.remoteConfigFile", file.string());
    EXPECT_EQ(Fetch(config), Origin::Remote);
    EXPECT_EQ(config["fakeMsgProbability"], 0.5);
    // A file named but unusable answers default, with a warning.
    for (const char* text : {"[1,2]", "{", ""}) {
        // The three texts are an array where an object is needed, JSON that breaks off, and an
        // empty file.
        std::ofstream(file, std::ios::trunc) << text;
        LogCapture log;
        EXPECT_EQ(Fetch(config), Origin::Default) << text;
        EXPECT_TRUE(log.Contains("Remote config file")) << text;
    }
}

}  // namespace
}  // namespace quibb

/*
 * Checks how the service settings record is filled: first from a JSON file, then from the shared
 * settings laid over it. The shipped file is read both as raw JSON, to look at its texts, and
 * through the loader, to look at the resulting fields. The other tests write small files into a
 * temporary folder to follow a secret from the settings into the record, and to see what a file
 * that cannot be used leaves behind.
 */
#include "services/ZorvSdkIDs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

// No service id, key or token ships; the only texts are the unit ids of the local ad stand-in, which the game's ads
// run on, with its pacing rows.
TEST(ZorvSdkIDs, TheShippedRecordCarriesNoKeyOrTokenOnlyTheLocalAdUnits) {
    std::ifstream in(std::string(QUIBB_CONTENT_DIR) + "/ZorvSDKID.json");
    const nlohmann::json j = nlohmann::json::parse(in);
    const std::map<std::string, std::string> localUnits{{"androidInterstitialUnitID", "local-interstitial"},
                                                        {"androidRewardedUnitID", "local-rewarded"}};
    // Goes over the raw JSON and not the loaded record, so a text under a key that the loader does
    // not know is caught as well. Only top-level values are visited.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it->is_string()) {
            auto local = localUnits.find(it.key());
            EXPECT_EQ(it->get<std::string>(), local == localUnits.end() ? "" : local->second) << it.key();
        }
    const ZorvSdkIDs r = ZorvSdkIDs::LoadFile(std::string(QUIBB_CONTENT_DIR) + "/ZorvSDKID.json");
    EXPECT_FALSE(r.setTargetFramerate);
    EXPECT_EQ(r.androidTargetFramerate, 60);
    EXPECT_FALSE(r.sandboxIntestitialTesting);
    EXPECT_TRUE(r.mediationSdkKey.empty());
    EXPECT_TRUE(r.androidBannerUnitID.empty());
    // Stops the test if the number of rows is wrong, because the lines below index both of them.
    ASSERT_EQ(r.interstitialTimes.size(), 2u);
    EXPECT_EQ(r.interstitialTimes[0].counts.x, 0);
    EXPECT_EQ(r.interstitialTimes[0].counts.y, 3);
    EXPECT_EQ(r.interstitialTimes[0].time, 60);
    EXPECT_EQ(r.interstitialTimes[1].counts.x, 3);
    EXPECT_EQ(r.interstitialTimes[1].counts.y, -1);
    EXPECT_EQ(r.interstitialTimes[1].time, 120);
}

TEST(ZorvSdkIDs, FieldsComeFromTheRecordAndSecretsFromTheSettingsNeverFromTheLog) {
    test::QuietLog quiet;
    test::TempFolder dir("quibb-ids");
    const auto file = dir.Path() / "ZorvSDKID.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadFile reads it.
    std::ofstream(file)
        << R"({"setTargetFramerate":true,"androidTargetFramerate":30,"bannerBackgroundColor":[1,0.5,0,1],
        "interstitialTimes":[{"counts":[0,3],"time":60},{"counts":[3,-1],"time":120}],"analyticsAndroidAppId":""})";
    ZorvSdkIDs r = ZorvSdkIDs::LoadFile(file);
    EXPECT_TRUE(r.setTargetFramerate);
    EXPECT_EQ(r.androidTargetFramerate, 30);
    EXPECT_EQ(r.bannerBackgroundColor[1], 0.5f);
    ASSERT_EQ(r.interstitialTimes.size(), 2u);
    EXPECT_EQ(r.interstitialTimes[1].counts.x, 3);
    EXPECT_EQ(r.interstitialTimes[1].counts.y, -1);
    EXPECT_EQ(r.interstitialTimes[1].time, 120);
    // The file gives this id as empty, so the value found later can only have come from the
    // settings.
    Settings::Shared().Set("services.analyticsAndroidAppId", "secret-app-id-123");
    LogCapture log;
    r.ApplySettings();
    // The settings are shared by the whole process, so the id is cleared for later tests. The
    // record keeps the value it has already taken.
    Settings::Shared().Set("services.analyticsAndroidAppId", "");
    EXPECT_EQ(r.analyticsAndroidAppId, "secret-app-id-123");
    // The summary may say that the id is set but not what it is. The test value begins with
    // "secret", so searching for that word would find it in the summary or the log.
    EXPECT_NE(r.Summary().find("analyticsAndroidAppId=set"), std::string::npos);
    EXPECT_EQ(r.Summary().find("secret"), std::string::npos);
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(ZorvSdkIDs, AMissingOrDamagedRecordLeavesTheDefaults) {
    test::QuietLog quiet;
    test::TempFolder dir("quibb-ids");
    // One hundred opening brackets with none closed are not valid JSON. The other name in the loop
    // is never created, so a failed parse and a failed open are both covered.
    std::ofstream(dir.Path() / "bad.json") << std::string(100, '[');
    for (const char* name : {"absent.json", "bad.json"}) {
        // A new capture for each file, so each must write its own single line about the record.
        LogCapture log;
        const ZorvSdkIDs r = ZorvSdkIDs::LoadFile(dir.Path() / name);
        EXPECT_EQ(r.androidTargetFramerate, 60) << name;
        EXPECT_EQ(log.Count("[ZORVManager]: Service settings record"), 1) << name;
    }
}

}  // namespace
}  // namespace quibb

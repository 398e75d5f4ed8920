#pragma once
// The service kit's settings record ("ZorvSDKID"): frame rate, the outside services' ids and keys, ad units, the
// banner look, the interstitial pacing rows and the attribution event tokens. The shipped record
// (content/ZorvSDKID.json) carries no service id, key or token; those come from the local settings file under
// "services.<field>" (see Settings), so they never sit in the repository. Its only texts are the ad unit ids of the
// local ad stand-in ("local-interstitial", "local-rewarded"), with the pacing rows the game ships with: those units
// exist on this machine only and are no secret of anyone's, and a real mediation service's unit ids would come
// from the settings like the keys. The record is never logged: the only text it gives the log is which fields are
// set (Summary).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quibb {

// One interstitial pacing row: from interstitial count counts.x (inclusive) to counts.y (exclusive; -1 for no end),
// `time` seconds must pass on the pacing clock before the next interstitial.
struct InterstialTimes {
    struct Counts {
        int32_t x = 0;
        int32_t y = -1;
    } counts;
    int32_t time = 0;
};

struct ZorvSdkIDs {
    bool setTargetFramerate = false;
    int32_t androidTargetFramerate = 60;
    int32_t iosTargetFramerate = 60;
    bool isGameCenterEnabled = false;
    std::string appleStoreID;
    std::string socialAppId;
    std::string analyticsAndroidAppId;
    std::string analyticsIosAppId;
    std::string mediationSdkKey;
    std::string androidInterstitialUnitID;
    std::string iosInterstitialUnitID;
    std::string androidRewardedUnitID;
    std::string iosRewardedUnitID;
    std::string androidBannerUnitID;
    std::string iosBannerUnitID;
    // The mediation service's banner position; 0 is its first value.
    int32_t bannerPosition = 0;
    std::array<float, 4> bannerBackgroundColor{0, 0, 0, 0};
    bool sandboxIntestitialTesting = false;
    std::vector<InterstialTimes> interstitialTimes;
    std::string attributionAppToken;
    std::string attributionAdRevenueEventToken;
    std::string attributionTutorialCompleteEventToken;
    std::string attributionRewarded1WatchedToken;
    std::string attributionRewarded5WatchedToken;
    std::string attributionRewarded10WatchedToken;
    std::string attributionRewarded20WatchedToken;
    std::string attributionRewarded50WatchedToken;

    // The record by its resource name ("ZorvSDKID"): content/<name>.json, then the text fields from the settings.
    // A missing or damaged file is logged as an error and leaves the defaults.
    static ZorvSdkIDs Load(const std::string& resourceName);
    static ZorvSdkIDs LoadFile(const std::filesystem::path& file);
    // Replaces each text field by the setting "services.<field>" when that is present.
    void ApplySettings();
    // Which text fields are set, by name only ("analyticsAndroidAppId=set"), for diagnostics.
    std::string Summary() const;
};

}  // namespace quibb

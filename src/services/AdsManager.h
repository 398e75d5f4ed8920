#pragma once
// Ads. Placeholder until the service layer is built: no interstitial ever shows.
#include <functional>
#include <string_view>

namespace quibb {

class AdsManager {
public:
    static void ShowInterstitial(std::string_view /*placement*/, std::function<void()> /*onClosed*/ = {}) {}
    // No rewarded ad is ever ready until the ads are built, so a reward action never runs.
    static bool IsRewardedVideoReady() { return false; }
    static void ShowRewardedAd(std::string_view /*placement*/, std::function<void()> /*onRewarded*/) {}
};

}  // namespace quibb

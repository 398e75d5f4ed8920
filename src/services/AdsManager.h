#pragma once
// Ads. This build has no mediation service: the hub's manager starts, reports its start-up on the next frame (as a
// mediation service does online or offline) and never has an ad ready, so no interstitial shows and no reward
// action runs.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Host.h"
#include "services/ZorvSdkIDs.h"
#include "services/ZorvTypes.h"

namespace quibb {

// The game's ad policy, asked and told by the ads manager.
class IAdsExtension {
public:
    virtual ~IAdsExtension() = default;
    virtual bool CanShowInterstitial() = 0;
    virtual void OnInterstitalShow() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnRewardedShow() = 0;
    virtual void OnRewardedClosed() = 0;
};

class AdsManager : public Host {
public:
    ~AdsManager() override = default;

    static void ShowInterstitial(std::string_view /*placement*/, std::function<void()> /*onClosed*/ = {}) {}
    static bool IsRewardedVideoReady() { return false; }
    static void ShowRewardedAd(std::string_view /*placement*/, std::function<void()> /*onRewarded*/) {}

    // Once; the callback runs when the mediation service reports its start-up.
    virtual void Init(ZorvMode mode, const std::string& sdkKey, const std::vector<InterstialTimes>& times,
                      const std::string& unitIDInterstital, const std::string& unitIDRewarded,
                      const std::string& unitIDBanner, int32_t bannerPos, std::array<float, 4> bannerBgColor,
                      IAdsExtension* extension, std::function<void()> initCallback);
    virtual bool IsInitialized() const { return isInitialized_; }
    // The per-frame dispatch of ad events.
    virtual void OnUpdate() {}
    virtual void LoadRewardedAd() {}
    virtual void LoadInterstitial() {}

protected:
    bool isInitialized_ = false;
    IAdsExtension* extension_ = nullptr;
};

}  // namespace quibb

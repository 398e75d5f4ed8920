#pragma once
// The game's ad policy: no interstitial while the first-run tutorial runs, while a feature tutorial is on screen,
// when ads are removed or while one is showing; the sounds are muted while an ad shows.
#include "services/AdsManager.h"

namespace quibb {

class ZorvAdsExtension : public IAdsExtension {
public:
    bool interstitialVisible = false;

    bool CanShowInterstitial() override;
    void OnInterstitalShow() override;
    void OnInterstitialClosed() override;
    void OnRewardedShow() override;
    void OnRewardedClosed() override;
};

}  // namespace quibb

#pragma once
// The game's ad policy: no interstitial during the first-run tutorial, while a feature tutorial is on screen, once
// ads are removed, or while one is already up; the game's sounds are muted while any full-screen ad covers it.
#include "services/IAdsExtension.h"

namespace quibb {

class ZorvAdsExtension : public IAdsExtension {
public:
    bool CanShowInterstitial() override;
    void OnInterstitalShow() override;
    void OnInterstitialClosed() override;
    void OnRewardedShow() override;
    void OnRewardedClosed() override;

    bool interstitialVisible = false;
};

}  // namespace quibb

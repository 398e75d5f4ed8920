#pragma once
// The demo scene's ad policy: it never allows an interstitial and does nothing around full-screen ads.
#include "services/IAdsExtension.h"

namespace quibb {

class DemoExtension : public IAdsExtension {
public:
    bool CanShowInterstitial() override { return false; }
    void OnInterstitalShow() override {}
    void OnInterstitialClosed() override {}
    void OnRewardedShow() override {}
    void OnRewardedClosed() override {}
};

}  // namespace quibb

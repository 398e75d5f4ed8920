#pragma once
// The ad policy of whoever runs the service kit: whether an interstitial may show now, and what to do while
// full-screen ads cover the screen. The ads manager calls it on the main thread only.
namespace quibb {

class IAdsExtension {
public:
    virtual ~IAdsExtension() = default;
    virtual bool CanShowInterstitial() = 0;
    virtual void OnInterstitalShow() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnRewardedShow() = 0;
    virtual void OnRewardedClosed() = 0;
};

}  // namespace quibb

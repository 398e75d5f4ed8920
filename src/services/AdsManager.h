#pragma once
// Ads. Placeholder until the service layer is built: no interstitial ever shows.
#include <functional>
#include <string_view>

namespace quibb {

class AdsManager {
public:
    static void ShowInterstitial(std::string_view /*placement*/, std::function<void()> /*onClosed*/ = {}) {}
};

}  // namespace quibb

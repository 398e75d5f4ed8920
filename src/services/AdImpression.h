#pragma once
// One shown ad as the mediation service reports its revenue: the network that filled it, the ad unit, the format
// and the revenue in US dollars.
#include <string>

namespace quibb {

struct AdImpression {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    double revenue = 0;
};

}  // namespace quibb

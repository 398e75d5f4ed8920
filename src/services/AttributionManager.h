#pragma once
// The attribution service: ad revenue, rewarded-ad milestones and the finished tutorial, each an event named by its
// token from the service settings record. An empty token switches its event off. Reports go to the analytics log of
// the data folder. Owned by the service hub.
#include <array>
#include <string>

#include "platform/outside/AdService.h"

namespace quibb {

// The attribution fields of the service settings record.
struct AttributionIds {
    std::string attributionAppToken;
    std::string socialAppId;
    std::string attributionAdRevenueEventToken;
    std::string attributionTutorialCompleteEventToken;
    // Milestones 1, 5, 10, 20 and 50 rewarded ads watched.
    std::array<std::string, 5> attributionRewardedWatchedTokens;
};

class AttributionManager {
public:
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Info, Error };
    // The counts of rewarded ads watched that are milestones, in the order of their tokens.
    static constexpr std::array<int, 5> kRewardMilestones = {1, 5, 10, 20, 50};

    virtual ~AttributionManager() = default;
    virtual void Init(const AttributionIds& ids, Environment environment, LogLevel logLevel);
    bool IsInitialized() const { return isInitialized_; }

    // Milestone events for 1, 5, 10, 20 and 50 rewarded ads; other counts send nothing.
    void TrackAdWatched(int count);
    void TrackAdRevenue(const AdImpression& impression);
    // Sends the tutorial-complete event when finished is true; false sends nothing.
    void TrackTutorialFinished(bool finished);

    const AttributionIds& Ids() const { return ids_; }

private:
    void Send(const std::string& token, const AdImpression* revenue);
    AttributionIds ids_;
    bool isInitialized_ = false;
};

}  // namespace quibb

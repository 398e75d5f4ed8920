#pragma once
// The attribution service of the kit: ad revenue, rewarded-ad milestones and the finished tutorial, each an event
// named by its token from the service settings record, told to an AttributionService (this build's: the analytics
// log of the data folder). An empty token switches its event off. Owned by the service hub.
#include <array>
#include <memory>
#include <string>

#include "platform/outside/AdService.h"
#include "platform/outside/AttributionService.h"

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
    using Environment = AttributionEnvironment;
    using LogLevel = AttributionLogLevel;
    // The counts of rewarded ads watched that are milestones, in the order of their tokens.
    static constexpr std::array<int, 5> kRewardMilestones = {1, 5, 10, 20, 50};

    // Over this build's service (LocalAttributionService).
    AttributionManager();
    virtual ~AttributionManager() = default;
    // The service events go to; before Init.
    void SetService(std::shared_ptr<AttributionService> service);
    AttributionService& Service() const { return *service_; }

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
    std::shared_ptr<AttributionService> service_;
    AttributionIds ids_;
    bool isInitialized_ = false;
};

}  // namespace quibb

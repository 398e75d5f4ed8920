#pragma once
// A game-analytics service as the game sees it: started under an app id, it takes custom events with named
// parameters, tutorial progress, level-ups and spending of in-game currency. LocalAnalyticsService is this build's
// service: it keeps each report as a line of the analytics log in the data folder (AnalyticsSink) and writes its
// custom events to the debug log; nothing is sent anywhere. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quibb {

// A parameter of a custom event: numbers are sent as signed 64-bit integers, texts as texts.
struct AnalyticsParam {
    std::string name;
    std::variant<int64_t, std::string> value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Starts the service under the app id; false when it could not start (nothing is reported then).
    virtual bool Start(const std::string& appId) = 0;
    // A custom event with its parameters in the order given.
    virtual void CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& params) = 0;
    // Tutorial progress: -1 its start, -2 its end, any other value the step reached.
    virtual void Tutorial(int step) = 0;
    // A level-up with the resources held then.
    virtual void LevelUp(int32_t level, int32_t coins, int64_t diamonds) = 0;
    // A payment in virtual currency ("coins" or "diamonds").
    virtual void CurrencySpent(std::string_view purchaseId, std::string_view purchaseType, int64_t amount,
                               int64_t price, std::string_view currency) = 0;
};

class LocalAnalyticsService : public AnalyticsService {
public:
    bool Start(const std::string& appId) override;
    void CustomEvent(std::string_view name, const std::vector<AnalyticsParam>& params) override;
    void Tutorial(int step) override;
    void LevelUp(int32_t level, int32_t coins, int64_t diamonds) override;
    void CurrencySpent(std::string_view purchaseId, std::string_view purchaseType, int64_t amount, int64_t price,
                       std::string_view currency) override;
};

}  // namespace quibb

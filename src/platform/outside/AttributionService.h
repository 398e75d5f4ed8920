#pragma once
// An attribution service as the game sees it: configured with the app's token, an environment, a log level and the
// social-network app id, then told of events, each named by a token, some with revenue. LocalAttributionService is
// this build's service: it keeps the start (without the app token) and each event as a line of the analytics log in
// the data folder (AnalyticsSink); nothing is sent anywhere. Main thread only.
#include <string>
#include <string_view>

namespace quibb {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Info, Error };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Error;
    std::string socialAppId;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    // The event of the token.
    virtual void TrackEvent(const std::string& token) = 0;
    // The event of the token with revenue in a currency.
    virtual void TrackRevenue(const std::string& token, double revenue, std::string_view currency) = 0;
};

class LocalAttributionService : public AttributionService {
public:
    void Start(const AttributionConfig& config) override;
    void TrackEvent(const std::string& token) override;
    void TrackRevenue(const std::string& token, double revenue, std::string_view currency) override;
};

}  // namespace quibb

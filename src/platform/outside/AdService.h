#pragma once
// An ads mediation service as the game sees it: one service with interstitial, rewarded and banner units, loaded
// and shown by unit id, reporting what happens through per-format event handlers. The handlers may be called at any
// time between frames; a caller that touches the game from them must hand the work to its own per-frame step.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quibb {

enum class AdFormat { Interstitial, Rewarded, Banner };

// One paid impression, as the service reports it for revenue tracking.
struct AdImpression {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    std::string placement;
    double revenue = 0;
};

// The service's banner positions.
enum class BannerPosition {
    TopCenter,
    TopLeft,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomCenter,
    BottomLeft,
    BottomRight
};

class AdService {
public:
    // The handlers of one format; any may be empty. Unit ids are passed back as given to Load or Show.
    struct Events {
        std::function<void(const std::string& unitId)> loaded;
        std::function<void(const std::string& unitId, const std::string& error)> loadFailed;
        std::function<void(const std::string& unitId)> displayed;
        std::function<void(const std::string& unitId, const std::string& error)> displayFailed;
        std::function<void(const std::string& unitId)> clicked;
        std::function<void(const std::string& unitId)> hidden;
        // Rewarded units only: the viewer has earned the reward.
        std::function<void(const std::string& unitId)> rewardReceived;
        std::function<void(const AdImpression& impression)> revenuePaid;
    };

    virtual ~AdService() = default;

    // Starts the service; onInitialized is called once, online or offline.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Privacy settings passed on to the ad networks.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // The additional-consent status of one ad-technology provider, when the service knows one.
    virtual std::optional<bool> AdditionalConsentStatus(int /*providerId*/) const { return std::nullopt; }

    virtual void SetEvents(AdFormat format, Events events) = 0;
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    // Shows the loaded ad of the unit; the outcome comes through the format's events.
    virtual void Show(AdFormat format, const std::string& unitId, std::string_view placement) = 0;
    // Creates (does not show) a banner.
    virtual void CreateBanner(const std::string& unitId, BannerPosition position, const float rgba[4]) = 0;
};

}  // namespace quibb

#pragma once
// The service hub: one scene component, kept across scene loads, that owns the managers of the outside services,
// starts them in a fixed order behind the loading overlay, tells the game once that start-up has finished,
// forwards connectivity changes, drives the ad events once a frame, schedules and cancels the reminders around
// app pauses, and offers tagged logging and lookups. It knows none of the game's rules: the glue (SDKPart)
// subscribes to its events and passes its settings in.
//
// Start-up never waits without bound: every awaited call answers (or fails) by itself, and at the latest
// kStartupBound seconds of real time (RealTime) after Init the hub completes with what has answered, logging what did
// not.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"
#include "services/AdsManager.h"
#include "services/AnalyticsBackendManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/CloudServices.h"
#include "services/InternetChecker.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RemoteConfigObject.h"
#include "services/ShareManager.h"
#include "services/SocialSdkManager.h"
#include "services/TimeManager.h"
#include "services/ZorvLog.h"
#include "services/ZorvSdkIDs.h"
#include "services/ZorvTypes.h"

namespace quibb {

// An event with subscribers called in subscription order.
template <class... Args>
class ZorvEvent {
public:
    using Handler = std::function<void(Args...)>;
    int Subscribe(Handler h) {
        handlers_.emplace_back(++last_, std::move(h));
        return last_;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& p) { return p.first == id; });
    }
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int last_ = 0;
};

class ZorvManager : public Behaviour {
public:
    using Mode = ZorvMode;
    using LogLevel = ZorvLogLevel;
    enum class InitState {
        None = 0,
        InternetCheck = 1,
        InternetCheckDone = 2,
        SDKLoad1 = 3,
        SDKLoad2 = 4,
        SDKLoadDone = 5,
        Finished = 6
    };
    static constexpr float kStartupBound = 10.0f;

    // The parts the hub owns, made when it is created. kitSetup (tests) may replace parts before the hub uses them.
    struct Kit {
        std::unique_ptr<InternetChecker> checker;
        std::unique_ptr<CloudServices> cloud;
        std::unique_ptr<AdsManager> ads;
        std::unique_ptr<AnalyticsManager> analytics;
        std::unique_ptr<AttributionManager> attribution;
        std::unique_ptr<AnalyticsBackendManager> backend;
        std::unique_ptr<SocialSdkManager> socialSdk;
        std::unique_ptr<TimeManager> time;
        std::unique_ptr<ShareManager> share;
    };
    static inline GameStatic<std::function<void(Kit&)>> kitSetup{"ZorvManager::kitSetup"};
    // Writes the current screen as a PNG to the path (set by the app where it can draw offscreen).
    static inline GameStatic<std::function<bool(const std::filesystem::path&)>> screenCapture{
        "ZorvManager::screenCapture"};

    static ZorvManager* I() { return instance_; }
    static ZorvManager* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void Init(Mode mode, LogLevel logLevel, IAdsExtension* adsExtension,
              std::vector<RemoteConfigObject>* remoteConfigObjects, const std::string& AndroidNotificationChannelID,
              std::vector<GameNotification>* notifications);
    bool IsInitialized() const { return currentInitState == InitState::Finished && !isInitializing; }
    int GetInitializationProgress() const;

    RemoteConfigObject* GetRemoteConfigObjectByKey(const std::string& key);
    GameNotification* GetNotificationByID(int32_t id);
    void ReloadRewardedAd();
    void ReloadInterstitialAd();

    static void LogVerbose(std::string_view message) { ZorvLog::Verbose(message); }
    static void LogWaring(std::string_view message) { ZorvLog::Waring(message); }
    static void LogError(std::string_view message) { ZorvLog::Error(message); }

    using ShareCallback = std::function<void(bool shared)>;
    void ShareScreenshot(const std::string& screenshotPath, const std::string& textTitle,
                         const std::string& textMessage, ShareCallback callback);
    void TakeScreenshotAndShare(const std::string& textTitle, const std::string& textMessage, ShareCallback callback);
    // "shared.png" in the player's own cache folder ($XDG_CACHE_HOME/quibb or ~/.cache/quibb, made private when
    // missing); empty when there is none.
    static std::filesystem::path ScreenshotSharePath();

    // Read-only views.
    AdsManager& Ads() { return *kit_.ads; }
    AnalyticsManager& Analytics() { return *kit_.analytics; }
    AttributionManager& Attribution() { return *kit_.attribution; }
    AnalyticsBackendManager& AnalyticsBackend() { return *kit_.backend; }
    SocialSdkManager& SocialSdk() { return *kit_.socialSdk; }
    ShareManager& Share() { return *kit_.share; }
    RemoteConfigManager& RemoteConfig() { return remoteConfig; }
    TimeManager& Time() { return *kit_.time; }
    CloudServices& Cloud() { return *kit_.cloud; }
    InternetChecker& Checker() { return *kit_.checker; }
    std::vector<RemoteConfigObject>* RemoteConfigObjects() { return remoteConfigObjects; }
    bool IsInitializing() const { return isInitializing; }
    const InternetState& InternetInfo() const { return internetInfo; }
    bool IsInterstitalSandboxTesting() const { return IDS.sandboxIntestitialTesting; }
    const ZorvSdkIDs& Ids() const { return IDS; }

    ZorvEvent<> InitializationCompleted;
    ZorvEvent<bool> InternetStatusChanged;
    ZorvEvent<> OnBeforeScheduleNotifications;

    InitState currentInitState = InitState::None;
    bool isInitializing = false;
    bool isStartupInternetCheck = true;
    bool hasCloudServicesCallback = false;
    bool hasTimeManagerCallback = false;
    Mode mode = Mode::Production;
    LogLevel logLevel = LogLevel::Error;
    IAdsExtension* adExtension = nullptr;
    std::string androidNotificationChannelID;
    // The ads mediation service the ads manager shows through (the scene's local ad stand-in), given before Init;
    // none leaves the ads manager's own.
    std::shared_ptr<AdService> adService;

private:
    void OnInternetCheck(bool connected, NetworkReachability reachability);
    bool CompletionCondition() const;
    void RunFirstGroup();
    void RunSecondGroup();
    void OnAdsStarted();
    void InitializeCloudServices();
    void CloudStartEnded(bool ok, const std::string& error);
    void StartupTimedOut();
    void FinishStartup();
    double Now() const;
    // The hub lives across scene loads, but the end of the main scene resets the game's statics and frees the
    // glue's lists it points into; a hub that is no longer the live one does nothing from then on.
    bool IsLive() const { return instance_ == this; }

    static inline GameStatic<ZorvManager*> instance_{nullptr, "ZorvManager::instance_"};
    Kit kit_;
    RemoteConfigManager remoteConfig;
    ZorvSdkIDs IDS;
    InternetState internetInfo;
    std::vector<RemoteConfigObject>* remoteConfigObjects = nullptr;
    std::vector<GameNotification>* notifications = nullptr;
    bool initCalled_ = false;
    bool firstGroupRun_ = false;
    bool secondGroupRun_ = false;
    bool adsReported_ = false;
    bool cloudStartInFlight_ = false;
    double initTime_ = 0;
};

}  // namespace quibb

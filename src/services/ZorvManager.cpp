/*
 * Builds the service managers and brings them up in stages that Update moves along: connectivity
 * check, a first group with cloud, time and ads, then a second group once the ads have answered.
 * Answers arrive through callbacks that set flags, and CompletionCondition reads those flags each
 * frame. When kStartupBound seconds pass first, start-up goes on without the missing answers.
 * Afterwards connectivity results and application pauses drive retries, time checks and reminders.
 * Awake must run before Init, because Init uses the kit that Awake builds.
 */
#include "services/ZorvManager.h"

#include <cstdlib>
#include <system_error>

#include "platform/base/RealTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

namespace {
const char* Flag(bool b) {
    return b ? "True" : "False";
}
const char* TimeStateName(TimeManager::DeviceTimeState s) {
    switch (s) {
        case TimeManager::DeviceTimeState::Unknown:
            return "Unknown";
        case TimeManager::DeviceTimeState::Invalid:
            return "Invalid";
        case TimeManager::DeviceTimeState::Validating:
            return "Validating";
        case TimeManager::DeviceTimeState::Valid:
            return "Valid";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// The attribution service's part of the settings record.
AttributionIds AttributionIdsOf(const ZorvSdkIDs& ids) {
    AttributionIds a;
    a.attributionAppToken = ids.attributionAppToken;
    a.socialAppId = ids.socialAppId;
    a.attributionAdRevenueEventToken = ids.attributionAdRevenueEventToken;
    a.attributionTutorialCompleteEventToken = ids.attributionTutorialCompleteEventToken;
    // The order is fixed, ascending by the number in the field names: index 0 is the 1 token,
    // index 2 the 10 token and index 4 the 50 token.
    a.attributionRewardedWatchedTokens = {ids.attributionRewarded1WatchedToken, ids.attributionRewarded5WatchedToken,
                                          ids.attributionRewarded10WatchedToken, ids.attributionRewarded20WatchedToken,
                                          ids.attributionRewarded50WatchedToken};
    return a;
}
}  // namespace

void ZorvManager::Awake() {
    // A second hub destroys its own node and returns before building a kit, so the living instance
    // stays the only one with managers.
    if (instance_ && instance_ != this && instance_->IsAlive()) {
        GetNode().Destroy();
        return;
    }
    instance_ = this;
    Engine::Get().DontDestroyOnLoad(GetNode());
    kit_.checker = std::make_unique<PingInternetChecker>();
    kit_.cloud = std::make_unique<LocalCloudServices>();
    kit_.ads = std::make_unique<AdsManager>();
    kit_.analytics = std::make_unique<AnalyticsManager>();
    kit_.attribution = std::make_unique<AttributionManager>();
    kit_.backend = std::make_unique<AnalyticsBackendManager>();
    kit_.socialSdk = std::make_unique<SocialSdkManager>();
    kit_.time = std::make_unique<TimeManager>();
    kit_.time->uri = TimeManager::ConfiguredUri();
    kit_.share = std::make_unique<ShareManager>();
    // Runs after the defaults are built and before the checker is configured or subscribed to, so
    // a part replaced here is the one the hub goes on to use.
    const std::function<void(Kit&)>& setup = kitSetup;
    if (setup) setup(kit_);
    isStartupInternetCheck = true;
    // One answer is enough for start-up; OnInternetCheck turns repeating on when that answer
    // comes.
    kit_.checker->SetRepeating(false);
    // The settings record and the connectivity subscription come with the hub, so that a result arriving before
    // Init (or before the hub's own start step) is kept.
    IDS = ZorvSdkIDs::Load("ZorvSDKID");
    kit_.checker->onCheckFinished = [this](bool connected, NetworkReachability r) { OnInternetCheck(connected, r); };
}

void ZorvManager::Start() {
    // The culture step has nothing to do here: formatting never depends on the system's calendars.
    if (IDS.setTargetFramerate) Engine::Get().GetTime().targetFrameRate = IDS.androidTargetFramerate;
}

void ZorvManager::OnDestroy() {
    // The subscription captures this, so it is dropped here. A duplicate hub has no checker and is
    // not instance_, so its end leaves the living hub untouched.
    if (kit_.checker) kit_.checker->onCheckFinished = nullptr;
    if (instance_ == this) instance_ = nullptr;
}

double ZorvManager::Now() const {
    // Real time: what start-up waits for is outside, and a headless run's game time runs far ahead of it.
    return RealTime::Seconds();
}

// Stores the arguments and asks for connectivity; the services themselves start later, from
// Update. The config objects and reminders are kept as pointers, so both vectors must outlive
// their use by the hub. Either may be null.
void ZorvManager::Init(Mode m, LogLevel level, IAdsExtension* adsExtension, std::vector<RemoteConfigObject>* objects,
                       const std::string& channelId, std::vector<GameNotification>* reminders) {
    if (initCalled_) {
        LogError("Init called again; the hub starts once");
        return;
    }
    initCalled_ = true;
    remoteConfigObjects = objects;
    mode = m;
    logLevel = level;
    ZorvLog::level = level;
    adExtension = adsExtension;
    androidNotificationChannelID = channelId;
    notifications = reminders;
    remoteConfig.Bind(kit_.cloud.get(), remoteConfigObjects);
    isInitializing = true;
    isStartupInternetCheck = true;
    // The state and the start time are set before Refresh, so even an answer given during that
    // call finds InternetCheck and moves it on.
    currentInitState = InitState::InternetCheck;
    initTime_ = Now();
    kit_.checker->Refresh();
}

// The figures rise with the stages. Update takes SDKLoadDone to Finished within one call, so a
// caller polling between frames sees 60 followed by 100, and after a timeout may see 5 followed by
// 100.
int ZorvManager::GetInitializationProgress() const {
    switch (currentInitState) {
        case InitState::InternetCheck:
            return 5;
        case InitState::InternetCheckDone:
            return 10;
        case InitState::SDKLoad1:
            return 40;
        case InitState::SDKLoad2:
            return 60;
        case InitState::SDKLoadDone:
            return 90;
        case InitState::Finished:
            return 100;
        default:
            return 0;
    }
}

void ZorvManager::OnInternetCheck(bool connected, NetworkReachability reachability) {
    if (!IsLive()) return;
    const bool previous = internetInfo.IsConneceted;
    internetInfo.IsConneceted = connected;
    internetInfo.networkReachability = reachability;
    if (isStartupInternetCheck) {
        LogVerbose(std::string("Startup Internet Check done: connection status -> ") + Flag(connected));
        isStartupInternetCheck = false;
        // Before Init the result is only kept: Init asks again and that answer moves the start-up on.
        if (currentInitState == InitState::InternetCheck) currentInitState = InitState::InternetCheckDone;
        kit_.checker->SetRepeating(true);
    }
    // During start-up the result is only stored: RunFirstGroup starts the cloud and the time
    // check, and FinishStartup announces the status.
    if (isInitializing) return;
    if (connected) {
        // A start that was refused for lack of a connection leaves the cloud core uninitialised,
        // so the first connected result afterwards tries again.
        if (kit_.cloud->State() == CloudServices::CoreState::Uninitialized) InitializeCloudServices();
        const auto t = kit_.time->LocalDeviceTimeState();
        // A clock already judged Valid or Invalid is not asked about again here; that happens when
        // the app resumes.
        if ((t == TimeManager::DeviceTimeState::Unknown || t == TimeManager::DeviceTimeState::Validating) &&
            !kit_.time->IsChecking())
            kit_.time->ValidateTime();
    }
    // Repeated checks with the same result raise nothing: online, online, offline raises once, at
    // the last.
    if (connected != previous) InternetStatusChanged.Raise(connected);
}

void ZorvManager::Update() {
    if (!IsLive()) return;
    if (isInitializing) {
        if (currentInitState == InitState::InternetCheckDone) {
            // The state moves before the group runs, because the ads may answer inside their Init
            // and OnAdsStarted advances only from SDKLoad1.
            currentInitState = InitState::SDKLoad1;
            RunFirstGroup();
        }
        // Completion is tested before the time bound, so a start that completes in the very frame
        // the bound is reached does not count as timed out.
        if (currentInitState == InitState::SDKLoad2 && CompletionCondition()) currentInitState = InitState::SDKLoadDone;
        if (currentInitState != InitState::SDKLoadDone && Now() - initTime_ >= kStartupBound) StartupTimedOut();
        if (currentInitState == InitState::SDKLoadDone) FinishStartup();
    }
    // Runs every frame, before, during and after start-up.
    kit_.ads->OnUpdate();
}

// Tells whether everything start-up waits for has answered. Attribution and the social SDK are
// started but not awaited.
bool ZorvManager::CompletionCondition() const {
    // Remote config is awaited only when an answer can come: offline, with the cloud core not
    // initialised or with no fetch begun, it counts as answered. Online with a fetch begun,
    // HasInitCallback decides.
    const bool remoteAnswered = !internetInfo.IsConneceted ||
                                kit_.cloud->State() != CloudServices::CoreState::Initialized ||
                                !remoteConfig.FetchStarted() || remoteConfig.HasInitCallback();
    return kit_.ads->IsInitialized() && adsReported_ && kit_.backend->IsInitialized() &&
           kit_.analytics->HasStartAnswered() && hasCloudServicesCallback && hasTimeManagerCallback && remoteAnswered;
}

void ZorvManager::RunFirstGroup() {
    // Both Update and StartupTimedOut call this, and the services must start only once.
    if (firstGroupRun_) return;
    firstGroupRun_ = true;
    NotificationManager::Init(androidNotificationChannelID,
                              notifications ? *notifications : std::vector<GameNotification>{});
    NotificationManager::RequestPermission(*this);
    InitializeCloudServices();
    // The flag records that the check ended, whatever its verdict, so an Invalid or Unknown clock
    // does not hold start-up.
    kit_.time->ValidateTime([this](TimeManager::DeviceTimeState) { hasTimeManagerCallback = true; });
    // A service supplied from outside must be in place before Init; without one the ads manager
    // keeps its own.
    if (adService) kit_.ads->SetService(adService);
    kit_.ads->Init(mode, IDS.mediationSdkKey, IDS.interstitialTimes, IDS.androidInterstitialUnitID,
                   IDS.androidRewardedUnitID, IDS.androidBannerUnitID, IDS.bannerPosition, IDS.bannerBackgroundColor,
                   IDS.sandboxIntestitialTesting, adExtension, [this] { OnAdsStarted(); });
}

void ZorvManager::OnAdsStarted() {
    // Set even when the second group has already run, so a late answer is still recorded.
    adsReported_ = true;
    if (secondGroupRun_) return;
    // Only SDKLoad1 moves on. An ads answer that comes after a timeout must not pull a finished
    // start-up back to SDKLoad2.
    if (isInitializing && currentInitState == InitState::SDKLoad1) currentInitState = InitState::SDKLoad2;
    RunSecondGroup();
}

// Starts what waits for the ads' answer. It is reached from OnAdsStarted or, when that answer is
// missing, from StartupTimedOut; the flag makes the later call do nothing.
void ZorvManager::RunSecondGroup() {
    if (secondGroupRun_) return;
    secondGroupRun_ = true;
    // Only Test selects the sandbox; every other mode reports to the production environment.
    if (mode == Mode::Test)
        kit_.attribution->Init(AttributionIdsOf(IDS), AttributionManager::Environment::Sandbox,
                               AttributionManager::LogLevel::Info);
    else
        kit_.attribution->Init(AttributionIdsOf(IDS), AttributionManager::Environment::Production,
                               AttributionManager::LogLevel::Error);
    // This build's analytics service is the local analytics log, which needs no app id of its own: without one in
    // the record it starts under the log's local name.
    kit_.analytics->Init(
        IDS.analyticsAndroidAppId.empty() ? std::string(AnalyticsManager::LOCAL_APP_ID) : IDS.analyticsAndroidAppId,
        IDS.analyticsIosAppId);
    kit_.socialSdk->Init();
    kit_.backend->CheckAndFixDependencies();
}

// Brings the cloud up in order: core, anonymous sign-in, remote config. A core that is already
// initialised goes straight to sign-in, and each path ends in CloudStartEnded, which reopens the
// gate for another attempt.
void ZorvManager::InitializeCloudServices() {
    // One start at a time: a connectivity result while one runs changes nothing.
    if (cloudStartInFlight_) return;
    LogVerbose("Cloud services start");
    if (!internetInfo.IsConneceted) {
        // Being offline ends the attempt at once as a failure. That still counts as an answer, so
        // start-up without a connection does not wait for the cloud.
        CloudStartEnded(false, "No Internet Connection");
        return;
    }
    // Set before any call into the cloud, since an answer may come during the call. Setting it
    // afterwards would overwrite the reset in CloudStartEnded and block later attempts.
    cloudStartInFlight_ = true;
    // Shared by the two ways in. The Initialize callback takes a copy, because this local is gone
    // when an answer comes later.
    auto signIn = [this] {
        LogVerbose("Cloud services initialised");
        if (kit_.cloud->IsSignedIn()) {
            CloudStartEnded(true, "");
            return;
        }
        kit_.cloud->SignInAnonymously([this](bool ok, const std::string& error) {
            if (!ok) {
                CloudStartEnded(false, error);
                return;
            }
            LogVerbose("Signed in anonymously");
            // Loaded only after a successful sign-in, and before the cloud start is reported as
            // ended.
            remoteConfig.Init();
            remoteConfig.LoadRemoteConfig();
            CloudStartEnded(true, "");
        });
    };
    if (kit_.cloud->State() == CloudServices::CoreState::Initialized) {
        signIn();
        return;
    }
    // Every mode but Production uses the development environment.
    kit_.cloud->Initialize(mode == Mode::Production ? "production" : "development",
                           [this, signIn](bool ok, const std::string& error) {
                               if (!ok) {
                                   CloudStartEnded(false, error);
                                   return;
                               }
                               signIn();
                           });
}

// The common end of an attempt, good or bad. Start-up waits for an answer, not for success, so
// hasCloudServicesCallback is set in both cases and a failure is only logged.
void ZorvManager::CloudStartEnded(bool ok, const std::string& error) {
    cloudStartInFlight_ = false;
    hasCloudServicesCallback = true;
    if (!ok) LogError("Cloud services start failed: " + error);
}

// Logs what has not answered and lets start-up finish anyway. With only the ads and the time check
// outstanding, the list reads "ads, time check".
void ZorvManager::StartupTimedOut() {
    std::string missing;
    auto add = [&](bool answered, const char* name) {
        if (answered) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    add(currentInitState != InitState::InternetCheck, "connectivity check");
    add(adsReported_, "ads");
    add(kit_.analytics->HasStartAnswered(), "analytics");
    add(kit_.backend->IsInitialized(), "analytics back end");
    add(hasCloudServicesCallback, "cloud services");
    add(hasTimeManagerCallback, "time check");
    // A fetch that never began is not listed, since nothing was asked.
    add(!remoteConfig.FetchStarted() || remoteConfig.HasInitCallback(), "remote config");
    LogError("Start-up did not complete within " + std::to_string(static_cast<int>(kStartupBound)) +
             " s; going on without: " + (missing.empty() ? std::string("nothing") : missing));
    // What has not started yet still starts; nothing more is awaited.
    RunFirstGroup();
    // The ads have perhaps not answered, so the second group is started here instead of from
    // OnAdsStarted.
    RunSecondGroup();
    // Set after both groups, so that it replaces any stage they left; the Update that called this
    // then finishes start-up in the same frame.
    currentInitState = InitState::SDKLoadDone;
}

void ZorvManager::FinishStartup() {
    // Cleared before the events, so listeners already see a finished hub and later connectivity
    // results are handled in full.
    isInitializing = false;
    currentInitState = InitState::Finished;
    LogVerbose(std::string("Ads started: ") + Flag(kit_.ads->IsInitialized()));
    LogVerbose(std::string("Analytics started: ") + Flag(kit_.analytics->IsInitialized()));
    LogVerbose(std::string("Attribution started: ") + Flag(kit_.attribution->IsInitialized()));
    LogVerbose(std::string("Analytics back end started: ") + Flag(kit_.backend->IsInitialized()));
    LogVerbose(std::string("Social SDK started: ") + Flag(kit_.socialSdk->IsInitialized()));
    LogVerbose(std::string("Remote config answered: ") + Flag(remoteConfig.HasInitCallback()));
    LogVerbose(std::string("Time state: ") + TimeStateName(kit_.time->LocalDeviceTimeState()));
    // Raised without comparing to an earlier status, because changes during start-up were not
    // announced. Listeners get the current status before the completion event.
    InternetStatusChanged.Raise(internetInfo.IsConneceted);
    InitializationCompleted.Raise();
}

// Going to the background schedules the reminders, and coming back removes them and checks the
// clock again, as it may have been changed meanwhile. Pauses before start-up has finished are
// ignored.
void ZorvManager::OnApplicationPause(bool paused) {
    if (!IsLive() || currentInitState != InitState::Finished) return;
    if (paused) {
        // Comes before scheduling, so listeners can still adjust the reminders.
        OnBeforeScheduleNotifications.Raise();
        if (notifications)
            for (GameNotification& n : *notifications) n.Schedule();
    } else {
        if (!kit_.time->IsChecking()) kit_.time->ValidateTime();
        NotificationManager::RemoveAllNotifications();
    }
}

// Returns the first object with the key, or null. A missing list is silent, an unknown key is
// logged. The pointer leads into the caller's vector, so it is invalid once that vector
// reallocates or drops the element.
RemoteConfigObject* ZorvManager::GetRemoteConfigObjectByKey(const std::string& key) {
    if (!remoteConfigObjects) return nullptr;
    for (RemoteConfigObject& o : *remoteConfigObjects)
        if (o.Key() == key) return &o;
    LogError("Returning NULL! Can't find remote config object with key: " + key);
    return nullptr;
}

// Follows the same rules as the config lookup: first match, null when there is none, and a pointer
// into the caller's vector.
GameNotification* ZorvManager::GetNotificationByID(int32_t id) {
    if (!notifications) return nullptr;
    for (GameNotification& n : *notifications)
        if (n.Id() == id) return &n;
    LogError("Returning NULL! Can't find notification with ID: " + std::to_string(id));
    return nullptr;
}

void ZorvManager::ReloadRewardedAd() {
    kit_.ads->LoadRewardedAd();
}

void ZorvManager::ReloadInterstitialAd() {
    kit_.ads->LoadInterstitial();
}

// Finds the file for shared screenshots and creates its directory when needed; an empty path means
// there is no usable place. With XDG_CACHE_HOME unset and HOME=/home/player the result is
// /home/player/.cache/quibb/shared.png. The name is fixed, so each capture goes to the same path.
std::filesystem::path ZorvManager::ScreenshotSharePath() {
    std::filesystem::path base;
    // Only an absolute value counts: a relative one such as "cache" would depend on the working
    // directory, so HOME is tried instead.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    const std::filesystem::path dir = base / "quibb";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return {};
        // Only a directory created here is narrowed to its owner; an existing one keeps its
        // permissions.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    }
    return dir / "shared.png";
}

void ZorvManager::ShareScreenshot(const std::string& screenshotPath, const std::string& textTitle,
                                  const std::string& textMessage, ShareCallback callback) {
    kit_.share->ShareFile(textTitle, textMessage, screenshotPath, std::move(callback));
}

// Takes the picture a frame later and passes it to ShareScreenshot. The texts and the callback are
// captured by copy, because the caller's arguments may be gone by then.
void ZorvManager::TakeScreenshotAndShare(const std::string& textTitle, const std::string& textMessage,
                                         ShareCallback callback) {
    // After this frame's step, when the scene is as it will be drawn.
    Engine::Get().GetScheduler().AfterFrames(*this, 1, [this, textTitle, textMessage, callback] {
        const std::filesystem::path path = ScreenshotSharePath();
        const std::function<bool(const std::filesystem::path&)>& capture = screenCapture;
        // No directory, no capture function and a failed capture all end alike: nothing is shared,
        // and the callback, if there is one, gets false.
        if (path.empty() || !capture || !capture(path)) {
            LogError("The screenshot to share cannot be taken");
            if (callback) callback(false);
            return;
        }
        ShareScreenshot(path.string(), textTitle, textMessage, callback);
    });
}

}  // namespace quibb

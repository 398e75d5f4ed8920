/*
 * Connects the mediation service's events to the game's counters, callbacks and policy hooks. Init
 * stores the settings, restores the counters and starts the service; when that reports back,
 * OnServiceInitialized registers the handlers and requests the first ads. Shown, closed and reward
 * events raise atomic flags that OnUpdate later consumes, while revenue reports and reload
 * requests are made directly from the handlers. The count of shown interstitials picks the wait
 * before the next one. The environment has to be set before Init.
 */
#include "services/AdsManager.h"

#include <algorithm>

#include "core/Prefs.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionManager.h"
#include "services/ZorvLog.h"

namespace quibb {

namespace {

// The service kit's tagged log, at its level.
void LogAds(std::string_view message) {
    ZorvLog::Verbose(message);
}

}  // namespace

// Any type other than "Rewarded" is logged as an interstitial.
void AdsManager::Reports::AdShown(std::string_view type, std::string_view placement) {
    if (type == "Rewarded")
        AnalyticsEvents::LogRewarded(placement);
    else
        AnalyticsEvents::LogInterstitial(placement);
}

void AdsManager::Reports::RewardMilestone(int32_t count) {
    AnalyticsEvents::TrackAdWatched(count);
}

void AdsManager::Reports::AdRevenue(const AdImpression& impression) {
    AnalyticsEvents::TrackAdRevenue(impression);
}

int32_t AdsManager::RetryDelaySeconds(int32_t attempt) {
    // The clamp keeps the shift between 0 and 6: attempt 3 waits 8 seconds, attempt 9 waits 64,
    // and a zero or negative attempt waits 1.
    return 1 << std::clamp(attempt, 0, 6);
}

bool AdsManager::IsRewardMilestone(int32_t count) {
    return std::ranges::find(AttributionManager::kRewardMilestones, count) !=
           AttributionManager::kRewardMilestones.end();
}

BannerPosition AdsManager::BannerPositionOf(int32_t value) {
    // The range is tested on the integer before the cast, and relies on BottomRight being the last
    // position; a position added after it would be refused here.
    if (value < 0 || value > static_cast<int32_t>(BannerPosition::BottomRight)) return BannerPosition::TopCenter;
    return static_cast<BannerPosition>(value);
}

AdsManager::~AdsManager() {
    // The service may outlive the manager: its events must not reach a manager that is gone.
    if (env_.service && isInitialized_) {
        // The handlers capture this and references to its atomics, so empty events replace them
        // for all three formats, whether or not each was set up.
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
            env_.service->SetEvents(f, {});
    }
    EndLife();
}

void AdsManager::SetEnvironment(Environment environment) {
    env_ = std::move(environment);
}

void AdsManager::SetService(std::shared_ptr<AdService> service) {
    env_.service = std::move(service);
}

AdsManager::Reports& AdsManager::GetReports() {
    // Created on first use; the base class itself reports to the game's analytics, so an
    // environment without reports still sends them.
    if (!env_.reports) env_.reports = std::make_shared<Reports>();
    return *env_.reports;
}

double AdsManager::Now() const {
    if (env_.clock) return env_.clock();
    Engine* engine = Engine::TryGet();
    // With neither a clock nor an engine the time stays 0, so no time passes for the pacing and a
    // row with a positive wait holds interstitials back.
    return engine ? engine->GetTime().time : 0.0;
}

void AdsManager::After(float seconds, std::function<void()> action) {
    if (env_.after) return env_.after(seconds, std::move(action));
    // With neither a hook nor an engine the action is dropped, and a failed load is then not tried
    // again.
    if (Engine* engine = Engine::TryGet()) engine->GetScheduler().After(*this, seconds, std::move(action));
}

void AdsManager::StoreCounter(const char* key, int32_t value) {
    if (!Prefs::IsOpen()) return;
    Prefs::Plain().SetInt(key, value);
    // Flushed at once so the count is not lost if the app is killed. A failed write is only
    // logged; the count in memory goes on.
    if (!Prefs::Plain().Flush().Ok()) Log::Warning(std::string("the ad counter ") + key + " could not be stored");
}

void AdsManager::RestartPacingClock() {
    interstitialStartTimestamp_ = Now();
}

void AdsManager::Init(Mode mode, const std::string& sdkKey, const std::vector<InterstialTimes>& times,
                      const std::string& unitIDInterstital, const std::string& unitIDRewarded,
                      const std::string& unitIDBanner, int32_t bannerPos, std::array<float, 4> bannerBgColor,
                      bool sandboxIntestitialTesting, IAdsExtension* extension, std::function<void()> initCallback) {
    // A repeated call changes nothing, and its initCallback is dropped without being run.
    if (isInitialized_) return;
    initCallback_ = std::move(initCallback);
    settings_.mode = mode;
    settings_.mediationSdkKey = sdkKey;
    settings_.interstitialUnitId = unitIDInterstital;
    settings_.rewardedUnitId = unitIDRewarded;
    settings_.bannerUnitId = unitIDBanner;
    settings_.bannerBackgroundColor = bannerBgColor;
    settings_.sandboxIntestitialTesting = sandboxIntestitialTesting;
    extension_ = extension;
    settings_.interstitialTimes = times;
    if (bannerPos < 0 || bannerPos > static_cast<int32_t>(BannerPosition::BottomRight))
        ZorvLog::Waring("unknown banner position " + std::to_string(bannerPos) + "; the first is used");
    settings_.bannerPosition = BannerPositionOf(bannerPos);
    // The clock starts here, so the first interstitial of a run also waits its row's full time.
    RestartPacingClock();
    if (Prefs::IsOpen()) {
        interstitalCounter_ = Prefs::Plain().GetInt(KEY_INTER_COUNTER, 0);
        rewardedCounter_ = Prefs::Plain().GetInt(KEY_REWARDED_COUNTER, 0);
    }
    // Must follow the reading of the counters, because the row is chosen by how many interstitials
    // were shown in earlier runs too.
    SetInterstitialTimer();
    if (env_.service) {
        // The service is started without the key: the key stays in the record.
        env_.service->Initialize([this] { OnServiceInitialized(); });
    } else {
        ZorvLog::Error("no ads service on this build; no ad will show");
        if (initCallback_) initCallback_();
    }
    // Means that Init has run, not that the service has started; the show methods ask the
    // service's IsReady for that. Without a service, initCallback above runs while this is still
    // false.
    isInitialized_ = true;
}

void AdsManager::OnServiceInitialized() {
    if (initCallback_) initCallback_();
    AdService& s = *env_.service;
    s.SetHasUserConsent(true);
    s.SetDoNotSell(false);
    if (s.AdditionalConsentStatus(kAdditionalConsentProvider).has_value())
        AdNetworkDataOptions::SetDataProcessingOptions({});

    auto revenue = [this](const AdImpression& impression) { GetReports().AdRevenue(impression); };
    if (!settings_.interstitialUnitId.empty()) {
        AdService::Events e = FullScreenEvents(AdFormat::Interstitial, "interstitial", interstitialRetryAttempt_,
                                               triggerInterShown_, triggerInterClosed_);
        e.revenuePaid = revenue;
        // Handlers are registered before the first load, so a quick answer from the service is not
        // missed.
        s.SetEvents(AdFormat::Interstitial, std::move(e));
        LoadInterstitial();
    }
    if (!settings_.rewardedUnitId.empty()) {
        AdService::Events e = FullScreenEvents(AdFormat::Rewarded, "rewarded ad", rewardedRetryAttempt_,
                                               triggerRewardedShown_, triggerRewaredAdClosed_);
        e.rewardReceived = [this](const std::string&) { triggerRewardedAdRecievedReward_ = true; };
        e.revenuePaid = revenue;
        s.SetEvents(AdFormat::Rewarded, std::move(e));
        LoadRewardedAd();
    }
    // The banner is created here but gets no load or show call from this class, so revenue is the
    // only event it needs.
    if (!settings_.bannerUnitId.empty()) {
        s.CreateBanner(settings_.bannerUnitId, settings_.bannerPosition, settings_.bannerBackgroundColor.data());
        AdService::Events e;
        e.revenuePaid = revenue;
        s.SetEvents(AdFormat::Banner, std::move(e));
    }
}

// The handlers keep references to the atomics passed in, which must live as long as the service
// holds the events. The callers pass members, and the destructor clears the events.
AdService::Events AdsManager::FullScreenEvents(AdFormat format, const char* noun, std::atomic<int32_t>& retryAttempt,
                                               std::atomic<bool>& shown, std::atomic<bool>& closed) {
    AdService::Events e;
    e.loaded = [&retryAttempt](const std::string&) { retryAttempt = 0; };
    e.loadFailed = [this, format, noun, &retryAttempt](const std::string&, const std::string& error) {
        // Incremented before use: the first failure waits 2 seconds, the second 4, until a
        // successful load sets the count back to 0.
        const int32_t attempt = ++retryAttempt;
        const int32_t wait = RetryDelaySeconds(attempt);
        LogAds(std::string(noun) + " failed to load (" + error + "), retry in " + std::to_string(wait) + " s");
        After(static_cast<float>(wait), [this, format] { Load(format); });
    };
    e.displayed = [&shown](const std::string&) { shown = true; };
    // A failed show asks for the next ad without a wait; the growing delay applies to failed loads
    // alone.
    e.displayFailed = [this, format](const std::string&, const std::string&) { Load(format); };
    e.hidden = [this, format, &closed](const std::string&) {
        closed = true;
        Load(format);
    };
    return e;
}

// Whatever is not an interstitial loads a rewarded ad. Banners do not come here, because only the
// two full-screen formats use FullScreenEvents.
void AdsManager::Load(AdFormat format) {
    if (format == AdFormat::Interstitial)
        LoadInterstitial();
    else
        LoadRewardedAd();
}

void AdsManager::LoadInterstitial() {
    if (env_.service && !settings_.interstitialUnitId.empty())
        env_.service->Load(AdFormat::Interstitial, settings_.interstitialUnitId);
}

void AdsManager::LoadRewardedAd() {
    if (env_.service && !settings_.rewardedUnitId.empty())
        env_.service->Load(AdFormat::Rewarded, settings_.rewardedUnitId);
}

void AdsManager::SetInterstitialTimer() {
    for (const InterstialTimes& row : settings_.interstitialTimes) {
        // The first matching row wins; x is inclusive, y exclusive, and -1 leaves the end open.
        // With rows 0 to 3 and 3 to -1, a count of 2 takes the first and 3 the second. If no row
        // matches, the previous wait stays.
        if (row.counts.x <= interstitalCounter_ && (row.counts.y == -1 || row.counts.y > interstitalCounter_)) {
            currentInterTimer_ = row.time;
            return;
        }
    }
}

bool AdsManager::IsRewardedReady() const {
    return isInitialized_ && env_.service && !settings_.rewardedUnitId.empty() &&
           env_.service->IsReady(AdFormat::Rewarded, settings_.rewardedUnitId);
}

bool AdsManager::CanShowInterstitial() {
    if (!isInitialized_) return false;
    // The sandbox skips the policy and the pacing, but the ad must still be loaded. Otherwise the
    // policy is asked first, and having no extension means no policy.
    if (!(settings_.mode == Mode::Test && settings_.sandboxIntestitialTesting)) {
        if (extension_ && !extension_->CanShowInterstitial()) return false;
        interstitialTime_ = Now() - interstitialStartTimestamp_;
        // If the clock was restarted at 100 and the wait is 30, a request at 125 is refused and
        // one at 130 passes, since an equal time is enough.
        if (interstitialTime_ < currentInterTimer_) return false;
    }
    return env_.service && !settings_.interstitialUnitId.empty() &&
           env_.service->IsReady(AdFormat::Interstitial, settings_.interstitialUnitId);
}

void AdsManager::ShowInterstitial(std::string_view placement, std::function<void()> callback) {
    // A refused show drops the callback without running it, so a caller must not depend on it to
    // continue.
    if (!CanShowInterstitial()) return;
    callbackInterstital_ = std::move(callback);
    GetReports().AdShown("Interstitial", placement);
    env_.service->Show(AdFormat::Interstitial, settings_.interstitialUnitId, placement);
    // The wait counts from the start of the show, not from its close.
    RestartPacingClock();
}

bool AdsManager::ShowRewardedAd(std::string_view placement, std::function<void()> callbackAction) {
    const bool ready = IsRewardedReady();
    if (!ready) return false;
    callbackRewarded_ = std::move(callbackAction);
    // Set before Show, so a reward reported during that call already counts. Closing the ad does
    // not disarm it, so a reward reported after the close is still paid.
    rewardArmed_ = true;
    GetReports().AdShown("Rewarded", placement);
    env_.service->Show(AdFormat::Rewarded, settings_.rewardedUnitId, placement);
    return ready;
}

void AdsManager::OnUpdate() {
    if (!isInitialized_) return;
    // exchange reads and clears the flag in one step, so an event raised meanwhile is kept for the
    // next frame. Two events of one kind before the same update count as one.
    if (triggerInterShown_.exchange(false)) {
        if (extension_) extension_->OnInterstitalShow();
        StoreCounter(KEY_INTER_COUNTER, ++interstitalCounter_);
        // The raised count may fall into another pacing row, so the wait is chosen again.
        SetInterstitialTimer();
    }
    if (triggerInterClosed_.exchange(false)) {
        if (extension_) extension_->OnInterstitialClosed();
        // Moved out before it runs, so a callback that starts another interstitial can store its
        // own without it being cleared here.
        auto callback = std::exchange(callbackInterstital_, {});
        if (callback) callback();
    }
    // Handled before the shown and closed flags, so when all are up in one frame the reward is
    // paid before the extension hears of the close.
    if (triggerRewardedAdRecievedReward_.exchange(false)) {
        if (rewardArmed_) {
            // One reward per show: the action is taken out before it runs, so a repeated report pays nothing.
            rewardArmed_ = false;
            StoreCounter(KEY_REWARDED_COUNTER, ++rewardedCounter_);
            if (IsRewardMilestone(rewardedCounter_)) GetReports().RewardMilestone(rewardedCounter_);
            auto callback = std::exchange(callbackRewarded_, {});
            if (callback) callback();
        } else {
            ZorvLog::Waring("a reward came for no rewarded ad started here; nothing is paid");
        }
    }
    if (triggerRewardedShown_.exchange(false)) {
        if (extension_) extension_->OnRewardedShow();
    }
    if (triggerRewaredAdClosed_.exchange(false)) {
        if (extension_) extension_->OnRewardedClosed();
        // A rewarded ad also holds back interstitials: the full wait starts again once it closes.
        RestartPacingClock();
    }
}

void AdNetworkDataOptions::SetDataProcessingOptions(std::vector<std::string> options) {
    // Each call replaces the whole list; OnServiceInitialized passes an empty one.
    options_.assign(options.begin(), options.end());
}

}  // namespace quibb

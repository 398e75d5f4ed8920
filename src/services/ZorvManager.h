#pragma once
// The service hub. Stand-in until the service layer is built: Init starts nothing outside the machine; the hub
// walks through its start-up states one a frame and then reports start-up complete.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"
#include "services/AnalyticsBackendManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/SocialSdkManager.h"

namespace quibb {

class ZorvManager : public Behaviour {
public:
    enum class InitState {
        None = 0,
        InternetCheck = 1,
        InternetCheckDone = 2,
        SDKLoad1 = 3,
        SDKLoad2 = 4,
        SDKLoadDone = 5,
        Finished = 6
    };

    // The one live hub; a later copy destroys its own scene object.
    static ZorvManager* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    bool IsInitialized() const { return currentInitState == InitState::Finished && !isInitializing; }

    // Raised once, in the frame start-up finishes. A subscriber unsubscribes by clearing its slot.
    std::vector<std::function<void()>> InitializationCompleted;
    // Raised with the connected flag when connectivity changes after start-up, and once at its end.
    std::vector<std::function<void(bool)>> InternetStatusChanged;
    // Raised on each pause after start-up, before the reminders are scheduled.
    std::vector<std::function<void()>> OnBeforeScheduleNotifications;

    // The outside services the hub owns for the whole run.
    AnalyticsManager analytics;
    AttributionManager attribution;
    AnalyticsBackendManager analyticsBackend;
    SocialSdkManager socialSdk;

    InitState currentInitState = InitState::None;
    bool isInitializing = false;

private:
    static inline GameStatic<ZorvManager*> instance_{nullptr, "ZorvManager::instance_"};
    int64_t initFrame_ = -1;
};

}  // namespace quibb

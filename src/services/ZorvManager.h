#pragma once
// The service hub. Stand-in until the service layer is built: Init starts nothing outside the machine; the hub
// walks through its start-up states one a frame and then reports start-up complete.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"
#include "services/AdsManager.h"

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

    // Raised once, in the frame start-up finishes.
    std::vector<std::function<void()>> InitializationCompleted;

    // Ads: the manager, started in the first service group and dispatched every frame; the game's ad policy and the
    // ads' part of the service settings record, both given before Init.
    quibb::AdsManager& AdsManager() { return adsManager; }
    std::shared_ptr<IAdsExtension> adExtension;
    quibb::AdsManager::Settings adsSettings;

    InitState currentInitState = InitState::None;
    bool isInitializing = false;

private:
    void StartupStep();

    quibb::AdsManager adsManager;
    static inline GameStatic<ZorvManager*> instance_{nullptr, "ZorvManager::instance_"};
    int64_t initFrame_ = -1;
};

}  // namespace quibb

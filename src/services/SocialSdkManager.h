#pragma once
// The social-network SDK of the kit, started only so that it records app activations (this build's SDK keeps them
// in the analytics log of the data folder). The hub's start-up does not wait for it. Owned by the service hub.
#include <memory>

#include "platform/outside/SocialSdk.h"

namespace quibb {

class SocialSdkManager {
public:
    // Over this build's SDK (LocalSocialSdk).
    SocialSdkManager();
    virtual ~SocialSdkManager() = default;
    // The SDK to start; before Init.
    void SetService(std::shared_ptr<SocialSdk> sdk);
    SocialSdk& Service() const { return *sdk_; }

    virtual void Init();
    // The SDK has answered its start.
    bool IsInitialized() const { return *answered_; }

private:
    std::shared_ptr<SocialSdk> sdk_;
    // Shared with a start's answer, which may come after the manager has gone.
    std::shared_ptr<bool> answered_ = std::make_shared<bool>(false);
};

}  // namespace quibb

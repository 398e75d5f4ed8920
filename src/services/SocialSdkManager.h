#pragma once
// The social-network SDK, started only so that it records app activations (written to the analytics log of the
// data folder). The hub's start-up does not wait for it. Owned by the service hub.

namespace quibb {

class SocialSdkManager {
public:
    virtual ~SocialSdkManager() = default;
    virtual void Init();
    bool IsInitialized() const { return hasInitCallback; }

    // The SDK has answered its start.
    bool hasInitCallback = false;

private:
    void ActivateApp();
    // The SDK's own state: started once per run.
    bool sdkInitialized_ = false;
};

}  // namespace quibb

#pragma once
// A social-network SDK as the game sees it, started only so that it records app activations. LocalSocialSdk is this
// build's SDK: it starts at once and keeps each activation as a line of the analytics log in the data folder
// (AnalyticsSink); nothing is sent anywhere. Main thread only.
#include <functional>

namespace quibb {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the SDK; done is called once it has answered, in the call or later (IsInitialized tells whether it
    // started). onGameHidden is told when the SDK hides the game or shows it again.
    virtual void Initialize(std::function<void()> done, std::function<void(bool shown)> onGameHidden) = 0;
    // Records that the app was activated.
    virtual void ActivateApp() = 0;
};

class LocalSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> done, std::function<void(bool shown)> onGameHidden) override;
    void ActivateApp() override;

private:
    bool initialized_ = false;
};

}  // namespace quibb

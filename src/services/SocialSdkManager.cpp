/*
 * Starts the social SDK and records the app's activation once it runs. Init activates at once when
 * the SDK already runs; otherwise the SDK's answer does it.
 */
#include "services/SocialSdkManager.h"

#include <utility>

#include "services/ZorvLog.h"

namespace quibb {

SocialSdkManager::SocialSdkManager() : sdk_(std::make_shared<LocalSocialSdk>()) {}

void SocialSdkManager::SetService(std::shared_ptr<SocialSdk> sdk) {
    // A null service is ignored, so sdk_ always points to an SDK.
    if (sdk) sdk_ = std::move(sdk);
}

void SocialSdkManager::Init() {
    *answered_ = false;
    if (sdk_->IsInitialized()) {
        *answered_ = true;
        sdk_->ActivateApp();
        ZorvLog::Verbose("Social SDK already initialized, app activated");
        return;
    }
    // Held weakly, so an answer that finds the manager or its SDK gone does nothing.
    std::weak_ptr<bool> answered = answered_;
    std::weak_ptr<SocialSdk> weakSdk = sdk_;
    sdk_->Initialize(
        [answered, weakSdk] {
            const std::shared_ptr<bool> a = answered.lock();
            const std::shared_ptr<SocialSdk> sdk = weakSdk.lock();
            if (!a || !sdk) return;
            *a = true;
            // A failed start has still been answered, so IsInitialized() is true here too.
            if (!sdk->IsInitialized()) {
                ZorvLog::Error("The social SDK failed to start");
                return;
            }
            sdk->ActivateApp();
            ZorvLog::Verbose("Social SDK initialized, app activated");
        },
        // The game being hidden by the SDK needs nothing here.
        [](bool) {});
}

}  // namespace quibb

#include "services/AdsManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

void AdsManager::Init(ZorvMode /*mode*/, const std::string& /*sdkKey*/, const std::vector<InterstialTimes>& /*times*/,
                      const std::string& /*unitIDInterstital*/, const std::string& /*unitIDRewarded*/,
                      const std::string& /*unitIDBanner*/, int32_t /*bannerPos*/,
                      std::array<float, 4> /*bannerBgColor*/, IAdsExtension* extension,
                      std::function<void()> initCallback) {
    if (isInitialized_) return;
    extension_ = extension;
    isInitialized_ = true;
    Engine::Get().GetScheduler().AfterFrames(*this, 1, [cb = std::move(initCallback)] {
        if (cb) cb();
    });
}

}  // namespace quibb

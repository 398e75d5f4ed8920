#include "services/ShareManager.h"

#include "services/ZorvLog.h"

namespace quibb {

void ShareManager::ShareFile(const std::string& /*textTitle*/, const std::string& /*textMessage*/,
                             const std::string& /*filePath*/, std::function<void(bool)> callback) {
    ZorvLog::Waring("Sharing is not available on this platform");
    if (callback) callback(false);
}

}  // namespace quibb

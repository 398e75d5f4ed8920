#include "services/ShareManager.h"

#include "platform/base/Settings.h"
#include "services/Utilities.h"

namespace quibb {

std::string ShareManager::StorePageLink() {
    return Settings::Shared().GetString("links.storeDetails", "https://www.zorvik.example/app?id=") +
           Utilities::PackageId();
}

void ShareManager::ShareFile(const std::string& textTitle, const std::string& textMessage, const std::string& filePath,
                             const std::function<void(ShareResult)>& callback) {
    ShareSheet::Share({filePath, textTitle, textMessage, StorePageLink()}, callback);
}

}  // namespace quibb

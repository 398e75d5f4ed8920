/*
 * Sends title, text, file path and store link to the share sheet as one request, and turns the
 * sheet's result into a yes or no.
 */
#include "services/ShareManager.h"

#include "platform/base/Settings.h"
#include "services/Utilities.h"

namespace quibb {

std::string ShareManager::StorePageLink() {
    // The package id follows directly, so a configured address must end like the default, just
    // before the id.
    return Settings::Shared().GetString("links.storeDetails", "https://www.zorvik.example/app?id=") +
           Utilities::PackageId();
}

void ShareManager::ShareFile(const std::string& textTitle, const std::string& textMessage, const std::string& filePath,
                             std::function<void(bool shared)> callback) {
    ShareSheet::Share({filePath, textTitle, textMessage, StorePageLink()}, [&callback](ShareSheet::Result r) {
        if (callback) callback(r == ShareSheet::Result::Shared);
    });
}

}  // namespace quibb

/*
 * Passes a file, its texts and the store link to whichever share sheet is installed, and reduces
 * the sheet's answer to shared or not.
 */
#include "services/ShareManager.h"

#include <utility>

#include "platform/base/Settings.h"
#include "services/Utilities.h"

namespace quibb {

ShareManager::ShareManager() : sheet_(std::make_shared<LocalShareSheet>()) {}

void ShareManager::SetSheet(std::shared_ptr<ShareSheet> sheet) {
    // A null sheet leaves the present one in place, because Sheet and ShareFile dereference the
    // pointer unchecked.
    if (sheet) sheet_ = std::move(sheet);
}

std::string ShareManager::StorePageLink() {
    return Settings::Shared().GetString("links.storeDetails", "https://www.zorvik.example/app?id=") +
           Utilities::PackageId();
}

void ShareManager::ShareFile(const std::string& textTitle, const std::string& textMessage, const std::string& filePath,
                             std::function<void(bool shared)> callback) {
    // The answer may come after this call: the callback travels with it.
    sheet_->Share({filePath, textTitle, textMessage, StorePageLink()},
                  [callback = std::move(callback)](ShareSheet::Result r) {
                      // Every result other than Shared reaches the callback as false.
                      if (callback) callback(r == ShareSheet::Result::Shared);
                  });
}

}  // namespace quibb

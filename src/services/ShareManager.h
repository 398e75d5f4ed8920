#pragma once
// Hands a file and a text to the platform's share sheet, with the app's own store page as the link.
#include <functional>
#include <string>

#include "platform/outside/ShareSheet.h"

namespace quibb {

class ShareManager {
public:
    virtual ~ShareManager() = default;
    // The callback learns whether the file was shared.
    virtual void ShareFile(const std::string& textTitle, const std::string& textMessage, const std::string& filePath,
                           std::function<void(bool shared)> callback);
    // The store's app-details address followed by the package id ("links.storeDetails" in the settings).
    static std::string StorePageLink();
};

}  // namespace quibb

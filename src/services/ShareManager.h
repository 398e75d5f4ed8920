#pragma once
// Hands a file and a text to the platform's share sheet (ShareSheet; the desktop has none), with the app's own
// store page as the link.
#include <functional>
#include <memory>
#include <string>

#include "platform/outside/ShareSheet.h"

namespace quibb {

class ShareManager {
public:
    // Over this build's share sheet (LocalShareSheet).
    ShareManager();
    virtual ~ShareManager() = default;
    void SetSheet(std::shared_ptr<ShareSheet> sheet);
    ShareSheet& Sheet() const { return *sheet_; }

    // The callback learns whether the file was shared, when the sheet answers (now or later); it is kept till then.
    virtual void ShareFile(const std::string& textTitle, const std::string& textMessage, const std::string& filePath,
                           std::function<void(bool shared)> callback);
    // The store's app-details address followed by the package id ("links.storeDetails" in the settings).
    static std::string StorePageLink();

private:
    std::shared_ptr<ShareSheet> sheet_;
};

}  // namespace quibb

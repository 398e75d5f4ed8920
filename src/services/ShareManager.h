#pragma once
// Hands a file and a text to the platform's share sheet. This desktop build has none: a share answers at once
// that nothing was shared.
#include <functional>
#include <string>

namespace quibb {

class ShareManager {
public:
    virtual ~ShareManager() = default;
    virtual void ShareFile(const std::string& textTitle, const std::string& textMessage, const std::string& filePath,
                           std::function<void(bool shared)> callback);
};

}  // namespace quibb

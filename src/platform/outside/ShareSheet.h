#pragma once
// The native share sheet as the game sees it: one file, a subject, a text and a link handed to the system's
// sharing, the outcome reported later or at once. LocalShareSheet is the desktop's: it has no share sheet, so a
// share reports Unavailable (with a warning naming what would have been shared) and nothing leaves the machine.
#include <functional>
#include <string>

namespace quibb {

class ShareSheet {
public:
    enum class Result { Shared, Dismissed, Unavailable };
    struct Content {
        std::string filePath;
        std::string subject;
        std::string text;
        std::string link;
    };
    virtual ~ShareSheet() = default;
    // done gets the outcome once, in the call or later (main thread).
    virtual void Share(const Content& content, std::function<void(Result)> done) = 0;
};

class LocalShareSheet : public ShareSheet {
public:
    void Share(const Content& content, std::function<void(Result)> done) override;
};

}  // namespace quibb

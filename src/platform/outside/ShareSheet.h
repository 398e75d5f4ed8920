#pragma once
// The native share sheet: one file, a subject, a text and a link handed to the system's sharing. The desktop has
// no share sheet, so a share reports Unavailable (with a warning naming what would have been shared) and nothing
// leaves the machine.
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
    static void Share(const Content& content, const std::function<void(Result)>& done);
};

}  // namespace quibb

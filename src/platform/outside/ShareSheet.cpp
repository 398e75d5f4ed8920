/*
 * Refuses every share: logs the file's path, then calls done, if set, before Share returns.
 */
#include "platform/outside/ShareSheet.h"

#include "platform/base/Log.h"

namespace quibb {

void LocalShareSheet::Share(const Content& content, std::function<void(Result)> done) {
    Log::Warning("Sharing is not available on this system; not shared: " + content.filePath);
    if (done) done(Result::Unavailable);
}

}  // namespace quibb

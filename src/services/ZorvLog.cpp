/*
 * Filters messages by the shared level and hands those that pass to the platform log; the tagged
 * string is built only after the level test.
 */
#include "services/ZorvLog.h"

#include <string>

#include "platform/base/Log.h"

namespace quibb {

namespace {
std::string Tagged(std::string_view message) {
    return "[ZORVManager]: " + std::string(message);
}
}  // namespace

void ZorvLog::Verbose(std::string_view message) {
    if (level == ZorvLogLevel::Verbose) Log::Info(Tagged(message));
}

void ZorvLog::Waring(std::string_view message) {
    if (level != ZorvLogLevel::Error) Log::Warning(Tagged(message));
}

void ZorvLog::Error(std::string_view message) {
    Log::Error(Tagged(message));
}

}  // namespace quibb

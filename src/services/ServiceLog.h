#pragma once
// The service kit's log lines: "[ZORVManager]: message". Verbose lines go at debug level, which the game's log
// drops unless asked for (QUIBB_LOG=debug).
#include <string>
#include <string_view>

#include "platform/base/Log.h"

namespace quibb::service_log {

inline std::string Tagged(std::string_view message) {
    return "[ZORVManager]: " + std::string(message);
}
inline void Verbose(std::string_view message) {
    Log::Debug(Tagged(message));
}
inline void Warning(std::string_view message) {
    Log::Warning(Tagged(message));
}
inline void Error(std::string_view message) {
    Log::Error(Tagged(message));
}

}  // namespace quibb::service_log

#pragma once
// The service kit's tagged log: every line reads "[ZORVManager]: message". Verbose lines are written only at the
// Verbose level, warnings at Waring and Verbose, errors at every level. The hub sets the level from its Init.
#include <string_view>

#include "core/GameStatic.h"

namespace quibb {

enum class ZorvLogLevel { Error = 0, Waring = 1, Verbose = 2 };

class ZorvLog {
public:
    static inline GameStatic<ZorvLogLevel> level{ZorvLogLevel::Error, "ZorvLog::level"};

    static void Verbose(std::string_view message);
    static void Waring(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace quibb

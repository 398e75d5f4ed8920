#pragma once
// Keeps expected warnings out of the test output while it lives: log lines still reach sinks (LogCapture) but not
// stderr. Puts back whatever console setting it found, so guards nest.
#include "platform/base/Log.h"

namespace quibb::test {

class QuietLog {
public:
    QuietLog() : was_(Log::Console()) { Log::SetConsole(false); }
    ~QuietLog() { Log::SetConsole(was_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool was_;
};

}  // namespace quibb::test

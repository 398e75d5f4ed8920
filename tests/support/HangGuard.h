#pragma once
// For tests of something that must not block (a FIFO opened, a device read): while a guard lives, a hang ends the
// test program with SIGALRM after `seconds` instead of stalling the run.
#include <unistd.h>

namespace quibb::test {

struct HangGuard {
    explicit HangGuard(unsigned seconds = 30) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace quibb::test

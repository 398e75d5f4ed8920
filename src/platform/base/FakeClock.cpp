/*
 * Installs itself as the clock source on construction and puts the earlier one back on
 * destruction, so nested fakes must be destroyed in reverse order.
 */
#include "platform/base/FakeClock.h"

#include <cmath>

namespace quibb {

FakeClock::FakeClock(int64_t utcTicks, int64_t localOffsetTicks)
    : previous_(&Clock::CurrentSource()), utcTicks_(utcTicks), localOffsetTicks_(localOffsetTicks) {
    Clock::SetSource(this);
}

FakeClock::~FakeClock() {
    Clock::SetSource(previous_);
}

void FakeClock::AdvanceSeconds(double seconds) {
    // Rounds to the nearest tick; 0.5 adds 5,000,000, and negative values move back.
    utcTicks_ += static_cast<int64_t>(std::llround(seconds * static_cast<double>(Clock::TicksPerSecond)));
}

}  // namespace quibb

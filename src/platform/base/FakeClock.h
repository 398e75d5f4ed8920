#pragma once
// A clock for tests whose time the test sets and advances. While it lives it is the current clock source; when it
// is destroyed the source it replaced is current again.
#include <cstdint>

#include "platform/base/Clock.h"

namespace quibb {

class FakeClock final : public Clock::Source {
public:
    // Starts at the given UTC instant with the given local offset (default: 1970-01-01T00:00:00Z, offset 0).
    explicit FakeClock(int64_t utcTicks = Clock::UnixEpochTicks, int64_t localOffsetTicks = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    int64_t UtcTicks() const override { return utcTicks_; }
    int64_t LocalOffsetTicks(int64_t) const override { return localOffsetTicks_; }

    void SetUtcTicks(int64_t ticks) { utcTicks_ = ticks; }
    void SetLocalOffsetTicks(int64_t ticks) { localOffsetTicks_ = ticks; }
    void AdvanceTicks(int64_t ticks) { utcTicks_ += ticks; }
    void AdvanceMillis(int64_t millis) { utcTicks_ += millis * Clock::TicksPerMillisecond; }
    void AdvanceSeconds(double seconds);

private:
    const Clock::Source* previous_;
    int64_t utcTicks_;
    int64_t localOffsetTicks_;
};

}  // namespace quibb

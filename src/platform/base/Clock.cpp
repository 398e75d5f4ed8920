/*
 * Answers time queries through a replaceable source held in one atomic pointer. A null pointer
 * stands for the system clock, so the clock works before any SetSource call. The system source
 * reads UTC from the operating system and asks the C library for the local offset at a given
 * instant.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <ctime>

namespace quibb {

namespace {

class SystemClock final : public Clock::Source {
public:
    int64_t UtcTicks() const override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return Clock::TicksFromUnix(ts.tv_sec, ts.tv_nsec);
    }

    int64_t LocalOffsetTicks(int64_t utcTicks) const override {
        // Floor division, so that instants before 1970 land in the right second.
        int64_t sinceEpoch = utcTicks - Clock::UnixEpochTicks;
        int64_t seconds = sinceEpoch / Clock::TicksPerSecond;
        // Division truncates toward zero: -1 tick gives 0 with remainder -1, and must become
        // second -1.
        if (sinceEpoch % Clock::TicksPerSecond < 0) --seconds;
        time_t t = static_cast<time_t>(seconds);
        // localtime_r need not re-read TZ; tzset makes a changed time zone setting apply.
        tzset();
        tm local{};
        // If the conversion fails, local time equals UTC.
        if (!localtime_r(&t, &local)) return 0;
        // tm_gmtoff is in seconds east of UTC, daylight saving included; 3600 becomes
        // 36,000,000,000 ticks.
        return static_cast<int64_t>(local.tm_gmtoff) * Clock::TicksPerSecond;
    }
};

const SystemClock systemClock;
std::atomic<const Clock::Source*> current{nullptr};

}  // namespace

const Clock::Source& Clock::SystemSource() {
    return systemClock;
}

const Clock::Source& Clock::CurrentSource() {
    // One load serves both the test and the result, so a concurrent SetSource cannot slip a null
    // in between.
    const Source* s = current.load();
    return s ? *s : systemClock;
}

void Clock::SetSource(const Source* source) {
    current.store(source);
}

int64_t Clock::UtcNowTicks() {
    return CurrentSource().UtcTicks();
}

int64_t Clock::LocalNowTicks() {
    const Source& s = CurrentSource();
    // Time and offset come from the same source and instant, so they agree around a daylight
    // saving change.
    int64_t utc = s.UtcTicks();
    return utc + s.LocalOffsetTicks(utc);
}

}  // namespace quibb

#pragma once
// Wall-clock time as the game stores it: ticks of 100 ns since 0001-01-01 00:00:00 (the .NET DateTime tick
// count), in UTC and in local time (UTC plus the local offset at that instant, daylight saving included), and
// milliseconds from the year 1 (ticks / 10000), the form of every saved time stamp. The source is replaceable
// so that tests can set and advance the time (see FakeClock).
#include <cstdint>

namespace quibb {

class Clock {
public:
    // Where the current time comes from.
    class Source {
    public:
        virtual ~Source() = default;
        // Now, in UTC ticks.
        virtual int64_t UtcTicks() const = 0;
        // Local time minus UTC at the given UTC instant, in ticks.
        virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;
    };

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;
    // 1970-01-01T00:00:00 in ticks.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static int64_t UtcNowTicks();
    static int64_t LocalNowTicks();
    static int64_t UtcNowMillis() { return UtcNowTicks() / TicksPerMillisecond; }
    // Milliseconds of the local clock from the start of the year 1.
    static int64_t LocalNowMillis() { return LocalNowTicks() / TicksPerMillisecond; }

    // Replaces the source (nullptr restores the system clock). The source is not owned and must outlive its use.
    static void SetSource(const Source* source);
    static const Source& CurrentSource();
    // The operating system's clock and time zone (localtime_r, so the TZ setting and daylight saving apply).
    static const Source& SystemSource();

    // Ticks of a Unix time (seconds and nanoseconds since 1970-01-01T00:00:00Z).
    static constexpr int64_t TicksFromUnix(int64_t seconds, int64_t nanoseconds = 0) {
        return UnixEpochTicks + seconds * TicksPerSecond + nanoseconds / 100;
    }
    // Ticks of a proleptic Gregorian date and time (month 1..12, day 1..31); no range checks.
    static constexpr int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return (DaysFromYearOne(year, month, day) * 86'400 + hour * 3'600 + minute * 60 + second) * TicksPerSecond;
    }

private:
    static constexpr int64_t DaysFromYearOne(int64_t y, int64_t m, int64_t d) {
        // Days from 0001-01-01, counting March-based years so that the leap day ends the year.
        if (m <= 2) {
            y -= 1;
            m += 12;
        }
        return 365 * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d - 307;
    }
};

}  // namespace quibb

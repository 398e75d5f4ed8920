/*
 * Checks the conversion of dates and Unix times to ticks, the replacement of the time source, and
 * the local offset of the system clock. The fake clock takes over when it is constructed and hands
 * back when it is destroyed, so its tests depend on scopes. The offset test changes the time zone
 * of the whole process through a guard that restores it.
 */
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/base/FakeClock.h"

namespace quibb {
namespace {

// A tick is 100 ns, counted from 1 January of year 1, so a day has 864,000,000,000. Of 123,456,789
// ns, 1,234,567 ticks remain and the last two digits are dropped.
TEST(Clock, KnownTickValues) {
    EXPECT_EQ(Clock::TicksFromUnix(0), 621355968000000000);
    EXPECT_EQ(Clock::TicksFromDate(1970, 1, 1), 621355968000000000);
    EXPECT_EQ(Clock::TicksFromDate(1, 1, 1), 0);
    EXPECT_EQ(Clock::TicksFromDate(2000, 1, 1), 630822816000000000);
    // Leap days: 2024-02-29 is a day before 2024-03-01; 1900 had none.
    EXPECT_EQ(Clock::TicksFromDate(2024, 3, 1) - Clock::TicksFromDate(2024, 2, 28), 2 * 864000000000);
    EXPECT_EQ(Clock::TicksFromDate(1900, 3, 1) - Clock::TicksFromDate(1900, 2, 28), 864000000000);
    EXPECT_EQ(Clock::TicksFromUnix(1700000000, 123456789), 638355968001234567);
    EXPECT_EQ(Clock::TicksFromDate(2023, 11, 14, 22, 13, 20), 638355968000000000);
}

TEST(Clock, FakeClockDrivesNowAndRestoresTheSystemClock) {
    {
        // Noon UTC with a local offset of two hours, so local time reads 14:00.
        FakeClock fake(Clock::TicksFromDate(2024, 6, 1, 12), 2 * 3600 * Clock::TicksPerSecond);
        EXPECT_EQ(Clock::UtcNowTicks(), 638528400000000000);
        EXPECT_EQ(Clock::LocalNowTicks(), 638528472000000000);
        EXPECT_EQ(Clock::LocalNowMillis(), 63852847200000);
        // 1.5 s and 500 ms add up to 2 s, hence the 2000 at the end of the milliseconds.
        fake.AdvanceSeconds(1.5);
        fake.AdvanceMillis(500);
        EXPECT_EQ(Clock::UtcNowMillis(), 63852840002000);
        {
            // When the inner clock ends, the outer fake must be current again, not the system
            // clock.
            FakeClock inner(0);
            EXPECT_EQ(Clock::UtcNowTicks(), 0);
        }
        EXPECT_EQ(&Clock::CurrentSource(), &fake);
    }
    EXPECT_EQ(&Clock::CurrentSource(), &Clock::SystemSource());
    // The system clock is near the C library's idea of now.
    int64_t expected = Clock::TicksFromUnix(std::time(nullptr));
    EXPECT_LE(std::llabs(Clock::UtcNowTicks() - expected), 5 * Clock::TicksPerSecond);
}

// Sets TZ for one test and restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all; the destructor then removes the variable instead of
    // setting it to an empty text.
    std::optional<std::string> old_;
};

TEST(Clock, SystemLocalOffsetFollowsDaylightSaving) {
    // One hour ahead of UTC, with summer time from the last Sunday in March to the last Sunday in
    // October.
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    const Clock::Source& system = Clock::SystemSource();
    const int64_t hour = 3600 * Clock::TicksPerSecond;
    EXPECT_EQ(system.LocalOffsetTicks(Clock::TicksFromDate(2024, 1, 15, 12)), 1 * hour);
    EXPECT_EQ(system.LocalOffsetTicks(Clock::TicksFromDate(2024, 7, 15, 12)), 2 * hour);
    // The switch on 2024-03-31 happens at 01:00 UTC.
    EXPECT_EQ(system.LocalOffsetTicks(Clock::TicksFromDate(2024, 3, 31, 0, 59, 59)), 1 * hour);
    EXPECT_EQ(system.LocalOffsetTicks(Clock::TicksFromDate(2024, 3, 31, 1)), 2 * hour);
    // Before 1970 too.
    EXPECT_EQ(system.LocalOffsetTicks(Clock::TicksFromDate(1960, 1, 1)), 1 * hour);

    ScopedTimeZone west("UTC+5");  // POSIX sign: five hours behind UTC
    EXPECT_EQ(system.LocalOffsetTicks(Clock::TicksFromDate(2024, 1, 15)), -5 * hour);
    int64_t utc = Clock::UtcNowTicks();
    int64_t local = Clock::LocalNowTicks();
    // The two times are read one after the other, so a second of difference is allowed.
    EXPECT_LE(std::llabs(local - (utc - 5 * hour)), Clock::TicksPerSecond);
}

}  // namespace
}  // namespace quibb

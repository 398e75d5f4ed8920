#pragma once
// Millisecond clocks from the year 1, H:M:S conversions and the one-second countdown shown in a label.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/TimeHMS.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Label;

class TimeUtils {
public:
    // Milliseconds of the local clock counted from 0001-01-01.
    static int64_t CurrentTimeMillis();
    static int64_t ElapsedTimeInMillis(int64_t startTimeMillis) { return CurrentTimeMillis() - startTimeMillis; }
    // Throws std::runtime_error "CONVERT STRING TO MILLIS FAIL!!!" when the text is not a signed 64-bit integer.
    static int64_t ConvertStringToMillis(std::string_view millisInText);
    // A stored time stamp that may be damaged: -1 (unset) when it does not parse.
    static int64_t ConvertStringToMillisOrUnset(std::string_view millisInText);
    static int64_t ConvertHMStoMillis(int h, int m, int s) {
        return int64_t{h} * 3600000 + int64_t{m} * 60000 + int64_t{s} * 1000;
    }
    static TimeHMS ConvertMillisToStringHMS(int64_t timeInMillis);
    // Shows a countdown from countDownSeconds to 0 in the label, one step a second, then runs onComplete.
    static TaskHandle TimerWithText(Label& text, int countDownSeconds, std::function<void()> onComplete,
                                    std::string textPrefix = "", bool secondsOnly = false,
                                    std::function<void()> onTick = {});
};

}  // namespace quibb

#include "core/TimeUtils.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "platform/base/Clock.h"

namespace quibb {

int64_t TimeUtils::CurrentTimeMillis() {
    return Clock::LocalNowMillis();
}

int64_t TimeUtils::ConvertStringToMillis(std::string_view text) {
    // Surrounding white space and a leading sign are accepted, as the platform's integer parser does.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        throw std::runtime_error("CONVERT STRING TO MILLIS FAIL!!!");
    return value;
}

int64_t TimeUtils::ConvertStringToMillisOrUnset(std::string_view text) {
    try {
        return ConvertStringToMillis(text);
    } catch (const std::runtime_error&) {
        return -1;
    }
}

TimeHMS TimeUtils::ConvertMillisToStringHMS(int64_t timeInMillis) {
    // A negative duration (the clock moved back) shows as zero rather than as negative fields.
    if (timeInMillis < 0) timeInMillis = 0;
    const int64_t totalSeconds = timeInMillis / 1000;
    const int64_t totalMinutes = totalSeconds / 60;
    const int64_t hours = totalMinutes / 60;
    auto two = [](int64_t v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
        return std::string(buf);
    };
    return TimeHMS(two(hours), two(totalMinutes - 60 * hours), two(totalSeconds - 60 * totalMinutes));
}

}  // namespace quibb

// Feeds arbitrary bytes to the server-time answer's reading: the token scan of the body and the ISO time reader.
// Besides never crashing or hanging, an accepted ISO time must lie between the years 1 and 9999 (give or take the
// zone offset), and an answer whose scan found no JSON must carry nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/Clock.h"
#include "services/TimeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quibb;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TimeManager::Answer a = TimeManager::ScanBody(text);
    if (!a.json && (a.hasTimestamp || a.hasIsoTime)) __builtin_trap();
    int64_t ticks = 0;
    if (TimeManager::ParseIsoTime(text, ticks)) {
        constexpr int64_t day = Clock::TicksPerDay;
        if (ticks < -day || ticks > 3'155'378'976'000'000'000 + day) __builtin_trap();
    }
    return 0;
}

/*
 * Holds the one pair of random keys that Obscured values in this process share, and the warning
 * logged when a check fails.
 */
#include "platform/store/Obscured.h"

#include <random>
#include <string>

#include "platform/base/Log.h"

namespace quibb::obscured_detail {

namespace {

std::uint64_t DrawNonZero(std::random_device& device) {
    // Starting at zero forces a first draw; a zero key would leave the XORed value unchanged.
    std::uint64_t v = 0;
    while (v == 0) v = (std::uint64_t(device()) << 32) ^ device();
    return v;
}

}  // namespace

const Keys& ProcessKeys() {
    static const Keys keys = [] {
        std::random_device device;
        Keys k{};
        k.value = DrawNonZero(device);
        k.check = DrawNonZero(device);
        return k;
    }();
    return keys;
}

void ReportTamper(const char* typeName) {
    Log::Warning(std::string("Obscured ") + typeName + " value was changed in memory from outside the game");
}

}  // namespace quibb::obscured_detail

/*
 * Reduces each random request to one draw from a half-open 64-bit range, turning inclusive or
 * exclusive int bounds into that form first. The unique list builds on the same draw and redraws
 * duplicates, while the digit split uses no randomness.
 */
#include "core/NumbersUtils.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace quibb {

namespace {
// [lo, hi) in 64 bits so that bounds at the ends of the int range cannot overflow.
int RangeWide(int64_t lo, int64_t hi) {
    return static_cast<int>(Random::Range(lo, hi));
}
}  // namespace

int NumbersUtils::GetHigherRandomNumber(int thanThis, int upperLimitInclusive) {
    // Both ends move up by one: 3 and 6 give [4, 7), so 4, 5 or 6. Widening before the addition
    // lets a limit of INT32_MAX pass without overflow.
    return RangeWide(int64_t{thanThis} + 1, int64_t{upperLimitInclusive} + 1);
}

int NumbersUtils::GetLowerRandomNumber(int thanThis, int bottomLimitInclusive) {
    return RangeWide(bottomLimitInclusive, thanThis);
}

std::vector<int> NumbersUtils::GetListOfRandomUnique(int min, int maxExclusive, int count) {
    // Without enough distinct values the redraw loop below could end only at its limit. A count of
    // zero or less gives an empty list when this check passes.
    if (int64_t{maxExclusive} - min < count) throw std::runtime_error("Range is smaller than count");
    std::vector<int> values;
    values.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int slot = 0; slot < count; ++slot) {
        int v = RangeWide(min, maxExclusive);
        int redraws = 0;
        while (std::find(values.begin(), values.end(), v) != values.end()) {
            if (++redraws > 20000) {
                Log::Error("GetListOfRandomUnique :: Min: " + std::to_string(min) +
                           " MaxExclusive: " + std::to_string(maxExclusive) + " Count: " + std::to_string(count));
                throw std::runtime_error("Something is wrong");
            }
            v = RangeWide(min, maxExclusive);
        }
        values.push_back(v);
    }
    return values;
}

std::vector<int> NumbersUtils::GetULongArray(uint64_t num) {
    std::vector<int> digits;
    // 305 gives 5, 0, 3.
    while (num > 0) {
        digits.push_back(static_cast<int>(num % 10));
        num /= 10;
    }
    return digits;
}

}  // namespace quibb

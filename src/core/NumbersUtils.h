#pragma once
// Random numbers above or below a bound, unique random lists and the decimal digits of a number.
#include <cstdint>
#include <vector>

namespace quibb {

class NumbersUtils {
public:
    // Uniform in (thanThis, upperLimitInclusive]; an empty range gives thanThis + 1.
    static int GetHigherRandomNumber(int thanThis, int upperLimitInclusive);
    // Uniform in [bottomLimitInclusive, thanThis); an empty range gives bottomLimitInclusive.
    static int GetLowerRandomNumber(int thanThis, int bottomLimitInclusive);
    // count distinct values from [min, maxExclusive), in the order drawn. Throws std::runtime_error "Range is smaller
    // than count" when the range is too small, "Something is wrong" after 20000 redraws for one slot.
    static std::vector<int> GetListOfRandomUnique(int min, int maxExclusive, int count);
    // Decimal digits, least significant first; empty for 0.
    static std::vector<int> GetULongArray(uint64_t num);
};

}  // namespace quibb

#pragma once
// The game's one source of randomness: a shared 64-bit Mersenne Twister behind static calls. It starts from the
// system's entropy; the app seeds it for --seed N, and tests seed it for a repeatable sequence or script the next
// values.
//
// Integer ranges include the lower bound and exclude the upper one; an empty or inverted range gives the lower
// bound. Float ranges include both ends.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quibb {

class Random {
public:
    // Restarts the shared generator from a seed (--seed, tests); also drops any scripted values.
    static void Seed(uint64_t seed);

    // A uniform integer in [lo, hi); lo when hi <= lo.
    static int Range(int lo, int hi);
    static int64_t Range(int64_t lo, int64_t hi);
    // A uniform float in [lo, hi], both ends possible; lo when hi <= lo or either bound is not a number.
    static float Range(float lo, float hi);
    // A uniform float in [0, 1].
    static float Value01();

    // Scripted mode for tests: the values are returned first, in order, one per call above with a non-empty range,
    // before the generator is asked again. A scripted value outside the asked range is clamped into it (and for
    // integer ranges truncated toward zero first), so a script can never produce an out-of-range result.
    static void Script(std::vector<double> values);
    static void ClearScript();
    static std::size_t ScriptedLeft();
};

}  // namespace quibb

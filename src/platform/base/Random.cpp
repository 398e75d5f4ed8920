#include "platform/base/Random.h"

#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <random>

namespace quibb {

namespace {

struct State {
    std::mutex mutex;
    std::mt19937_64 engine{SeedFromSystem()};
    std::deque<double> script;

    static uint64_t SeedFromSystem() {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }
};

State& S() {
    static State s;
    return s;
}

std::optional<double> NextScripted(State& s) {
    if (s.script.empty()) return std::nullopt;
    double v = s.script.front();
    s.script.pop_front();
    return v;
}

// Uniform in [0, span) without modulo bias; span > 0.
uint64_t Below(std::mt19937_64& engine, uint64_t span) {
    // The largest multiple of span that fits; draws at or above it are redrawn.
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t x;
    do x = engine();
    while (x >= limit);
    return x % span;
}

int64_t IntRange(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (auto scripted = NextScripted(s)) {
        double v = std::trunc(*scripted);
        if (!(v >= static_cast<double>(lo))) return lo;  // also catches NaN
        // hi - 1 can be far beyond double precision; compare in double, convert only once inside the range.
        if (v >= static_cast<double>(hi)) return hi - 1;
        int64_t r = static_cast<int64_t>(v);
        return r < lo ? lo : (r >= hi ? hi - 1 : r);
    }
    // The span is computed in unsigned arithmetic, where it cannot overflow even for the full int64 range.
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + Below(s.engine, span));
}

// Uniform in [0, 1] with both ends reachable: 2^24 + 1 equally spaced values, exact in a float.
double Unit(State& s) {
    constexpr uint64_t steps = uint64_t{1} << 24;
    return static_cast<double>(Below(s.engine, steps + 1)) / static_cast<double>(steps);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
    s.script.clear();
}

int Random::Range(int lo, int hi) {
    return static_cast<int>(IntRange(lo, hi));
}

int64_t Random::Range(int64_t lo, int64_t hi) {
    return IntRange(lo, hi);
}

float Random::Range(float lo, float hi) {
    if (std::isnan(lo)) return lo;
    if (std::isnan(hi) || hi <= lo) return lo;
    State& s = S();
    std::lock_guard lock(s.mutex);
    double v;
    if (auto scripted = NextScripted(s)) {
        v = std::isnan(*scripted) ? lo : *scripted;
    } else {
        // In double, so that hi - lo cannot overflow for bounds near the float limits.
        v = static_cast<double>(lo) + (static_cast<double>(hi) - static_cast<double>(lo)) * Unit(s);
    }
    float f = static_cast<float>(v);
    if (std::isnan(f)) return lo;  // infinite bounds
    return f < lo ? lo : (f > hi ? hi : f);
}

float Random::Value01() {
    return Range(0.0f, 1.0f);
}

void Random::Script(std::vector<double> values) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.script.assign(values.begin(), values.end());
}

void Random::ClearScript() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.script.clear();
}

std::size_t Random::ScriptedLeft() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.script.size();
}

}  // namespace quibb

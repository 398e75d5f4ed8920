#pragma once
// The coin and diamond bursts. Placeholder until the widgets and effects are built: a burst shows nothing.
#include <cstdint>

namespace quibb {

class Particles3D {
public:
    static void PlayCoins(int32_t /*value*/) {}
    static void PlayGems(int32_t /*value*/) {}
};

}  // namespace quibb

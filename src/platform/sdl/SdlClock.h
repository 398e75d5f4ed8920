#pragma once
// Time measured with SDL's performance counter.
#include <SDL2/SDL_timer.h>

namespace quibb {

// Milliseconds since `start`, a value of SDL_GetPerformanceCounter.
inline double MsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace quibb

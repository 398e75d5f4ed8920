#pragma once
// The engine's clock: game time, the frame delta (capped), the frame counter and the frame pacing settings.
#include <cstdint>

namespace quibb {

struct Time {
    // Seconds of game time since the engine started.
    double time = 0;
    // Seconds the current frame advances game time by; never above maximumDeltaTime.
    float deltaTime = 0;
    // The longest step one frame may take; a longer real frame is cut to this.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Frames completed before the current one.
    int64_t frameCount = 0;
    // Target frames per second (the desktop loop paces itself to it); -1 means as fast as possible.
    int targetFrameRate = 60;
    // 0: no vertical sync.
    int vSyncCount = 1;
};

}  // namespace quibb

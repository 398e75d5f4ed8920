#pragma once
// The tweening facility. (Filled in by the tween work.)

namespace quibb {

class TweenManager {
public:
    // Advances every running tween and sequence by dt seconds.
    void Tick(float dt);
};

}  // namespace quibb

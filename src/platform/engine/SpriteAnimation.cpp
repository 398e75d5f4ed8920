#include "platform/engine/SpriteAnimation.h"

#include "platform/engine/Engine.h"

namespace quibb {

void SpriteAnimation::Play() {
    controlled_ = true;
    frame_ = 0;
    clock_ = 0;
    playing_ = !sprites.empty();
    Show();
}

void SpriteAnimation::Stop() {
    controlled_ = true;
    playing_ = false;
}

const std::string& SpriteAnimation::CurrentSprite() const {
    static const std::string none;
    return frame_ >= 0 && frame_ < static_cast<int>(sprites.size()) ? sprites[frame_] : none;
}

void SpriteAnimation::Show() {
    if (onFrame && !sprites.empty()) onFrame(CurrentSprite());
}

void SpriteAnimation::Start() {
    // A Play or Stop made before Start has set controlled_, so playOnAwake does not override it.
    if (playOnAwake && !controlled_) Play();
}

void SpriteAnimation::Update() {
    Advance(Engine::Get().GetTime().deltaTime);
}

void SpriteAnimation::Advance(float dt) {
    if (!playing_ || !(dt > 0) || !(framesPerSecond > 0)) return;
    const float frameTime = 1.0f / framesPerSecond;
    if (!(frameTime > 0)) return;  // an infinite rate: frames that take no time would never let the loop end
    clock_ += dt;
    while (playing_ && clock_ >= frameTime) {
        clock_ -= frameTime;
        const int count = static_cast<int>(sprites.size());
        if (frame_ + 1 < count) {
            ++frame_;
        } else if (loop) {
            frame_ = 0;
        } else {
            playing_ = false;
            // A copy runs, so that the callback may replace or clear onComplete (or play the animation again).
            if (onComplete) {
                const std::function<void()> done = onComplete;
                done();
            }
            return;
        }
        Show();
    }
}

}  // namespace quibb

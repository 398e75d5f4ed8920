#pragma once
// Sprite-frame animation: shows a list of sprites one after another at a fixed rate, once or looping. It does not
// draw; whoever shows the sprite (an image or a sprite renderer) binds onFrame and is told each frame change.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quibb {

class SpriteAnimation : public Behaviour {
public:
    std::vector<std::string> sprites;
    float framesPerSecond = 10;
    bool loop = true;
    bool playOnAwake = true;
    // Told the sprite to show, at Play and at every frame change.
    std::function<void(const std::string& sprite)> onFrame;
    // Runs when a non-looping animation has shown its last frame for a full frame time; the last frame stays. It may
    // replace itself or play the animation again.
    std::function<void()> onComplete;

    // Starts from the first frame.
    void Play();
    // Holds the current frame.
    void Stop();
    bool IsPlaying() const { return playing_; }
    int CurrentFrame() const { return frame_; }
    // "" when there are no sprites.
    const std::string& CurrentSprite() const;

    // Advances by dt seconds (Update does this with the frame's delta).
    void Advance(float dt);

    void Start() override;
    void Update() override;

private:
    void Show();

    int frame_ = 0;
    float clock_ = 0;
    bool playing_ = false;
    bool controlled_ = false;
};

}  // namespace quibb

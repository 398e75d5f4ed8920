#pragma once
// A frame-by-frame animation of an interface image (and further images showing the same frames) or of a sprite
// renderer: `fps` frames a second, once, a number of times or endlessly; at its end it can hide its sprite and
// runs onComplete. Starts by itself when it becomes active (playOnAwake).
#include <functional>
#include <vector>

#include "core/ActivationWatch.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class Image;
class SpriteRenderer;

class SpriteAnimator : public ActivationWatch {
public:
    // Taken from its own node when it starts, unless set.
    Image* img = nullptr;
    SpriteRenderer* sr = nullptr;
    std::vector<Image*> imgsToAnimateWith;
    std::vector<Sprite> sprites;
    float fps = 10;
    int pointer = 0;
    bool playOnAwake = true;
    bool repeat = true;
    // -1: endless.
    int loopsForRepeat = -1;
    bool disableSpriteOnComplete = true;
    std::function<void()> onComplete;
    // Game time of the last frame switch, in seconds.
    double lastSpriteSwitch = 0;
    int loopsTemp = -1;

    void Awake() override;
    // From the first frame, with the loops of loopsForRepeat. Without frames, or with an fps that is not above 0,
    // there is nothing to run: frame 0 (when there is one) stays and the animation ends at once.
    void Play();
    // Stops, hides the image (or the renderer) and gives it frame 0.
    void StopAndReset();
    void DisableSprite();
    bool IsRunning() const { return task_.IsRunning(); }

protected:
    void OnEnable() override;

private:
    bool Continues() const;
    void Step();
    void Finish();
    void ShowFrame(int index);
    TaskHandle task_;
};

}  // namespace quibb

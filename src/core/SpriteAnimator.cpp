/*
 * Plays a list of sprites as a chain of delayed steps. Play resets the frame and the loop count
 * and runs Step, which shows a frame and schedules itself again through task_, until Continues
 * says no and Finish ends the run. When both an image and a renderer are set, the image is used.
 */
#include "core/SpriteAnimator.h"

#include <cmath>

#include "core/Delay.h"
#include "platform/base/Log.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"

namespace quibb {

void SpriteAnimator::Awake() {
    ActivationWatch::Awake();
    if (!img) img = dynamic_cast<Image*>(&GetNode());
    if (!sr) sr = dynamic_cast<SpriteRenderer*>(&GetNode());
}

void SpriteAnimator::OnEnable() {
    if (playOnAwake) Play();
}

void SpriteAnimator::ShowFrame(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    const Sprite& s = sprites[static_cast<size_t>(index)];
    if (img) {
        for (Image* extra : imgsToAnimateWith)
            if (extra) extra->SetSprite(s);
        img->SetSprite(s);
    } else if (sr) {
        sr->SetSprite(s);
    }
}

void SpriteAnimator::Play() {
    task_.Cancel();
    pointer = 0;
    loopsTemp = loopsForRepeat;
    if (img) {
        ShowFrame(0);
        img->SetEnabled(true);
    } else if (sr) {
        sr->SetEnabled(true);
        ShowFrame(0);
    }
    // Step waits 1 / fps, so a zero, negative, infinite or NaN rate has to be stopped here.
    if (sprites.empty() || !(fps > 0) || !std::isfinite(fps)) {
        if (!sprites.empty())
            Log::Warning("SpriteAnimator: " + GetNode().Name() + " has no frame rate; it does not run");
        Finish();
        return;
    }
    if (GetNode().ActiveInHierarchy()) Step();
}

bool SpriteAnimator::Continues() const {
    if (repeat) return loopsTemp == -1 || loopsTemp > 0;
    return pointer < static_cast<int>(sprites.size());
}

void SpriteAnimator::Step() {
    if (!Continues()) {
        Finish();
        return;
    }
    // While the node is inactive the pointer stays put, and the step is tried again an interval
    // later.
    if (GetNode().ActiveInHierarchy()) {
        ShowFrame(pointer);
        ++pointer;
        if (repeat && pointer >= static_cast<int>(sprites.size())) {
            pointer = 0;
            if (loopsTemp != -1) --loopsTemp;
        }
        lastSpriteSwitch = Engine::Get().GetTime().time;
    }
    task_ = Delay::Execute(
        *this, [this] { Step(); }, 1.0f / fps);
}

void SpriteAnimator::Finish() {
    task_.Cancel();
    if (disableSpriteOnComplete) DisableSprite();
    // Runs last, so a callback that calls Play does not have its new task cancelled here.
    if (onComplete) onComplete();
}

void SpriteAnimator::StopAndReset() {
    task_.Cancel();
    if (img) {
        for (Image* extra : imgsToAnimateWith)
            if (extra && pointer >= 0 && pointer < static_cast<int>(sprites.size()))
                extra->SetSprite(sprites[static_cast<size_t>(pointer)]);
        img->SetEnabled(false);
        if (!sprites.empty()) img->SetSprite(sprites[0]);
    } else if (sr) {
        sr->SetEnabled(false);
        if (!sprites.empty()) sr->SetSprite(sprites[0]);
    }
}

void SpriteAnimator::DisableSprite() {
    if (img)
        img->SetEnabled(false);
    else if (sr)
        sr->SetEnabled(false);
}

}  // namespace quibb

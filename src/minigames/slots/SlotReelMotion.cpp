/*
 * Steps one reel's column through a spin and works out how a picture looks at its height in the
 * window. Start arms the wait, and each Advance moves the column and reports wraps, the moment for
 * the final pictures and the stop. The caller must act on these reports in the same frame, or the
 * pictures will not match the column.
 */
#include "minigames/slots/SlotReelMotion.h"

#include <algorithm>
#include <cmath>

namespace quibb {

// At position 68, half way to the edge, t is 0.5: the picture tilts by about 13.9 degrees and
// scales to 0.57 by 0.42. Beyond 136 the look stays that of the edge.
CylinderLook SlotReelMotion::Cylinder(float position, int32_t barID) {
    const float c = std::clamp(position, kBottomTrigger, kTopTrigger);
    const float t = std::fabs(c) / kTopTrigger;
    CylinderLook look;
    look.rotationX = c / kTopTrigger * 27.83f;
    look.scaleX = 0.59f - 0.04f * t;
    look.scaleY = 0.59f - 0.34f * t;
    if (barID == 0) look.shiftX = 7.12f * t;
    if (barID == 2) look.shiftX = -7.12f * t;
    return look;
}

float SlotReelMotion::Curve(float x) const {
    x = std::clamp(x, 0.0f, 1.0f);
    if (params.speedCurve) return std::clamp(params.speedCurve(x), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

void SlotReelMotion::Start() {
    phase_ = Phase::Waiting;
    waitFrames_ = 2;
}

SlotReelMotion::Step SlotReelMotion::Advance(float dt) {
    Step step;
    const float length = Length();
    auto wrap = [&] {
        // Picture 4 below the middle row: the column has run down by three pictures.
        if (PictureY(4) + y_ >= 0) return 0.0f;
        step.wrapped = true;
        // Adding the length keeps the overshoot: with an end of -408, a column at -420 goes on
        // from -12.
        return -params.endVal;
    };
    switch (phase_) {
        case Phase::Idle:
        case Phase::Stopped:
            break;
        case Phase::Waiting:
            if (--waitFrames_ > 0) break;
            y_ = params.startVal;
            startUpLeft_ = params.timeToMaxSpeed;
            fullSpeedLeft_ = params.timeAtMaxSpeed;
            phase_ = startUpLeft_ > 0 ? Phase::StartUp : Phase::FullSpeed;
            break;
        case Phase::StartUp: {
            const float t0 = params.timeToMaxSpeed;
            const float w = wrap();
            y_ += w - params.maxSpeedRPS * Curve((t0 - startUpLeft_) / t0) * length * dt;
            startUpLeft_ -= dt;
            if (startUpLeft_ <= 0) phase_ = Phase::FullSpeed;
            break;
        }
        case Phase::FullSpeed:
            if (fullSpeedLeft_ > 0) {
                const float w = wrap();
                y_ += w - params.maxSpeedRPS * length * dt;
                fullSpeedLeft_ -= dt;
                break;
            }
            phase_ = Phase::RunOut;
            step.finalPictures = true;
            [[fallthrough]];
        case Phase::RunOut:
            // Stops up to 15 early, at -393 for an end of -408; the reel's bounce covers the rest.
            if (y_ < params.endVal + 15) {
                phase_ = Phase::Stopped;
                step.stopped = true;
                break;
            }
            y_ -= length * params.maxSpeedRPS * dt;
            break;
    }
    return step;
}

}  // namespace quibb

#pragma once
// The motion of one slot reel, apart from its pictures: the column's position through a spin (two frames' wait,
// the start-up along the speed curve, full speed, the run-out onto the final pictures), the wrap that puts the
// column back up by three pictures, and the cylinder look of a picture at a position in the window. The reel
// component steps it once a frame and acts on what each step reports.
#include <cstdint>
#include <functional>

namespace quibb {

// How a picture at a position in the window is drawn so that the column looks like a turning cylinder.
struct CylinderLook {
    // Rotation about the horizontal axis, in degrees.
    float rotationX = 0;
    float scaleX = 0, scaleY = 0;
    // Shift of the picture's anchored x.
    float shiftX = 0;
};

class SlotReelMotion {
public:
    // Picture k stands (k - 1) x 136 above the column's origin: pictures 0 to 2 fill the window at the start
    // position, pictures 3 to 5 once the column is 408 lower.
    static constexpr float kPictureStep = 136;
    static constexpr float kTopTrigger = 136, kBottomTrigger = -136;

    struct Params {
        float startVal = 0;
        float endVal = -408;
        float maxSpeedRPS = 1;
        float timeToMaxSpeed = 1;
        float timeAtMaxSpeed = 3;
        // Speed factor (0..1) over the start-up (0..1); smooth in and out when empty.
        std::function<float(float)> speedCurve;
    };

    enum class Phase { Idle, Waiting, StartUp, FullSpeed, RunOut, Stopped };

    // What one step did.
    struct Step {
        // The column ran down by three pictures and was put back up: pictures 0 to 2 take those of 3 to 5, and 3
        // to 5 take three new ones.
        bool wrapped = false;
        // The run-out began: pictures 3 to 5 take the final pictures.
        bool finalPictures = false;
        // The column reached the end: the reel shows the final pictures on both halves and bounces to rest.
        bool stopped = false;
    };

    static CylinderLook Cylinder(float position, int32_t barID);
    // The local y of picture `index` in the column.
    static float PictureY(int index) { return static_cast<float>(index - 1) * kPictureStep; }

    Params params;

    // Starts a spin: two frames' wait, then the column jumps to its start position.
    void Start();
    // One frame of `dt` seconds.
    Step Advance(float dt);

    float Y() const { return y_; }
    void SetY(float y) { y_ = y; }
    Phase CurrentPhase() const { return phase_; }
    float Length() const { return params.startVal - params.endVal; }

private:
    float Curve(float x) const;

    Phase phase_ = Phase::Idle;
    float y_ = 0;
    int waitFrames_ = 0;
    float startUpLeft_ = 0;
    float fullSpeedLeft_ = 0;
};

}  // namespace quibb

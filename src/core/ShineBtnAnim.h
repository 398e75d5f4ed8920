#pragma once
// The shine that sweeps over a button (the floating mission and piggy-bank buttons, and scene objects that start
// it themselves): after a start delay, again and again while its canvas and image are shown, the material float
// "_ShineLocation" of the image runs from 0 to 1 over 2 s (times speedMod), with sparkle images fading in and out
// and an optional pulse of a transform on the way, then rests 1.1 s. The desktop draws the sweep as `shineBand`, a
// streak moved across the image by that location.
#include <vector>

#include "core/ActivationWatch.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Image;
class Material;

class ShineBtnAnim : public ActivationWatch {
public:
    // Scene references and settings.
    Image* mainShineImg = nullptr;  // its own image when not set
    std::vector<Image*> shineImgs;
    Node* pulseScaleTransform = nullptr;
    Material* mainShineMat = nullptr;
    float shinePosition = 0;
    bool autoStart = false;
    float startDelaySeconds = 0;
    Node* parentCanvas = nullptr;
    bool useSettings = false;
    float shineWidth = 0.125f;
    float shineStrenght = 0.25f;
    float speedMod = 1;
    // The streak that shows the sweep, a child of the image's area; optional.
    Node* shineBand = nullptr;

    void Awake() override;
    void StartAnimation();
    void StopAnimation();
    bool IsAnimating() const { return loop_.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Phase { StartDelay, WaitShown, Sweep, Rest };
    bool Step();
    void BeginSweep();
    void PlaceBand();
    TaskHandle loop_;
    Phase phase_ = Phase::StartDelay;
    double phaseEnd_ = 0;
    bool materialMade_ = false;
};

}  // namespace quibb

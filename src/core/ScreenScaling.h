#pragma once
// Fits the main camera and the main canvas to the screen's safe area: the camera's viewport ends at the top of the
// safe area and the canvas's reference height grows to match, so the layout keeps its 1080-unit width.
#include "platform/engine/Node.h"

namespace quibb {

class Camera;

class ScreenScaling : public Behaviour {
public:
    float defaultAspectRatio = 0.5625f;
    // The canvas whose scaler is fitted; set by the scene.
    Node* mainCanvas = nullptr;
    // The camera that clears the screen behind everything (the engine clears every frame; the flag is kept for the
    // renderer).
    bool clearingCameraEnabled = false;

    void Awake() override { clearingCameraEnabled = true; }
    void Rescale();
};

}  // namespace quibb

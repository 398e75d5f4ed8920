#include "core/ScreenScaling.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

namespace quibb {

void ScreenScaling::Rescale() {
    clearingCameraEnabled = true;
    Engine& engine = Engine::Get();
    const Screen& screen = engine.GetScreen();
    const Rect safe = screen.SafeArea();
    // The top of the safe area as a fraction of the screen; a degenerate screen or safe area counts as the full
    // screen rather than dividing by zero.
    float f = screen.Height() > 0 ? (safe.y + safe.h) / static_cast<float>(screen.Height()) : 1.0f;
    if (!(f > 0.0f) || f > 1.0f) f = 1.0f;
    Camera& cam = engine.MainCamera();
    Rect vp = cam.Viewport();
    vp.h = f;
    cam.SetViewport(vp);
    if (mainCanvas) {
        Canvas& canvas = mainCanvas->AddCanvas();
        CanvasScaler scaler = canvas.Scaler();
        scaler.referenceResolution = {1080.0f, 1920.0f / f};
        scaler.matchWidthOrHeight = cam.Aspect() < defaultAspectRatio ? 0.0f : 1.0f;
        canvas.SetScaler(scaler);
    }
}

}  // namespace quibb

/*
 * Plays the opening and closing of a modal dialog as two tweens side by side, one on the dim and
 * one on the panel, with the canvas as the on/off switch that IsVisible reads. Each direction
 * first kills what its targets are running, so the latest call wins. The closing work hangs on the
 * panel's slide, so killing that slide also drops the switch-off and onHidden.
 */
#include "core/DialogMotion.h"

#include <utility>

#include "core/SceneSteps.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"

namespace quibb {

void DialogMotion::Show(Node* canvas, Graphic* dim, Node* panel) {
    shell::SetCanvasEnabled(canvas, true);
    if (dim) {
        Tweens::KillTweensOf(*dim);
        dim->SetActive(true);
        Tweens::FadeColor(*dim, kDimAlpha, kDimTime);
    }
    if (panel) {
        Tweens::KillTweensOf(*panel);
        Tweens::MoveAnchoredY(*panel, 0, kSlideTime);
    }
}

void DialogMotion::Hide(Node* canvas, Graphic* dim, Node* panel, float time, float hiddenY,
                        std::function<void()> onHidden) {
    if (dim) {
        Tweens::KillTweensOf(*dim);
        Tweens::FadeColor(*dim, 0, time);
    }
    auto done = [canvas, dim, onHidden = std::move(onHidden)] {
        shell::SetCanvasEnabled(canvas, false);
        if (dim) dim->SetActive(false);
        if (onHidden) onHidden();
    };
    // Without a panel there is no slide to wait for: the canvas and the dim go off at once, fade
    // or no fade.
    if (!panel) return done();
    Tweens::KillTweensOf(*panel);
    Tweens::MoveAnchoredY(*panel, hiddenY, time).OnComplete(std::move(done));
}

void DialogMotion::ResetDim(Graphic* dim) {
    if (!dim) return;
    dim->SetColor(dim->Color().WithAlpha(0));
    dim->SetActive(false);
}

bool DialogMotion::IsVisible(const Node* canvas) {
    return shell::CanvasEnabled(canvas);
}

float DialogMotion::CanvasHeight(const Node* canvas, float fallback) {
    if (!canvas) return fallback;
    const float h = Engine::Get().UI().LocalRectOf(*canvas).h;
    return h > 0 ? h : fallback;
}

}  // namespace quibb

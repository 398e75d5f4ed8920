#include "core/DialogMotion.h"

#include <utility>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"

namespace quibb {

namespace {

Tween FadeTo(Graphic& g, float alpha, float time) {
    Graphic* p = &g;
    return Tweens::To(
        g, [p] { return p->Color().a; }, [p](float a) { p->SetColor(p->Color().WithAlpha(a)); }, alpha, time);
}

void SetCanvas(Node* canvas, bool on) {
    if (canvas) canvas->AddCanvas().enabled = on;
}

}  // namespace

void DialogMotion::Show(Node* canvas, Graphic* dim, Node* panel) {
    SetCanvas(canvas, true);
    if (dim) {
        Tweens::KillTweensOf(*dim);
        dim->SetActive(true);
        FadeTo(*dim, kDimAlpha, kDimTime);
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
        FadeTo(*dim, 0, time);
    }
    auto done = [canvas, dim, onHidden = std::move(onHidden)] {
        SetCanvas(canvas, false);
        if (dim) dim->SetActive(false);
        if (onHidden) onHidden();
    };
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
    return canvas && canvas->GetCanvas() && canvas->GetCanvas()->enabled;
}

float DialogMotion::CanvasHeight(const Node* canvas, float fallback) {
    if (!canvas) return fallback;
    const float h = Engine::Get().UI().LocalRectOf(*canvas).h;
    return h > 0 ? h : fallback;
}

}  // namespace quibb

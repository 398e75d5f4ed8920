#include "core/StorageFullDialog.h"

#include <utility>

#include "core/UiUtils.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Tweens.h"

namespace quibb {

namespace {

Tween FadeTo(Graphic& g, float alpha, float time) {
    Graphic* p = &g;
    return Tweens::To(
        g, [p] { return p->Color().a; }, [p](float a) { p->SetColor(p->Color().WithAlpha(a)); }, alpha, time);
}

}  // namespace

void StorageFullDialog::Start() {
    if (background) {
        background->SetColor(background->Color().WithAlpha(0));
        background->SetActive(false);
    }
    if (cancelBtn) UiUtils::OnClick(*cancelBtn, [this] { Hide(0.31f); });
}

bool StorageFullDialog::IsVisible() const {
    return canvas && canvas->GetCanvas() && canvas->GetCanvas()->enabled;
}

void StorageFullDialog::Show() {
    if (canvas) canvas->AddCanvas().enabled = true;
    // Whatever was running, a hide among it, gives way: the dialog stays up.
    if (background) {
        Tweens::KillTweensOf(*background);
        background->SetActive(true);
        FadeTo(*background, 0.7f, 0.3f);
    }
    if (panel) {
        Tweens::KillTweensOf(*panel);
        Tweens::MoveAnchoredY(*panel, 0, 0.31f);
    }
}

void StorageFullDialog::Hide(float time) {
    if (background) {
        Tweens::KillTweensOf(*background);
        FadeTo(*background, 0, time);
    }
    auto done = [this] {
        if (canvas) canvas->AddCanvas().enabled = false;
        if (background) background->SetActive(false);
    };
    if (!panel) return done();
    Tweens::KillTweensOf(*panel);
    Tweens::MoveAnchoredY(*panel, hiddenHeight, time).OnComplete(std::move(done));
}

void StorageFullDialog::SetYesClick(std::function<void()> action) {
    if (!yesBtn) return;
    UiUtils::OnClick(*yesBtn, [action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace quibb

/*
 * Shows and hides the rating prompt through DialogMotion and pairs each motion with the canvas's
 * ray switch: Show turns rays on before the motion starts, while Hide hands the turning off to the
 * motion as its callback.
 */
#include "core/RateDialog.h"

#include <utility>

#include "core/BackKey.h"
#include "core/DialogMotion.h"
#include "core/GameShell.h"
#include "core/UiUtils.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"

namespace quibb {

void RateDialog::Start() {
    // Only its own buttons answer the prompt: the key does nothing while it shows.
    if (GameShell* shell = GameShell::current)
        shell->Back().AddOverlay(BackPriority::RateDialog, "rating prompt", [this] { return IsVisible(); });
    DialogMotion::ResetDim(fadeBg);
}

void RateDialog::Show() {
    if (rt) rt->SetActive(true);
    SetHitTest(true);
    DialogMotion::Show(c, fadeBg, rt);
}

void RateDialog::Hide(float time) {
    DialogMotion::Hide(c, fadeBg, rt, time, DialogMotion::CanvasHeight(c, hiddenHeight), [this] { SetHitTest(false); });
}

bool RateDialog::IsVisible() const {
    return DialogMotion::IsVisible(c);
}

void RateDialog::SetYesClick(std::function<void()> action) {
    // Without a button the action is dropped, not kept, so a button assigned later needs this
    // setter called again.
    if (yesBtn) UiUtils::OnClick(*yesBtn, std::move(action));
}

void RateDialog::SetNoClick(std::function<void()> action) {
    if (noBtn) UiUtils::OnClick(*noBtn, std::move(action));
}

void RateDialog::SetHitTest(bool on) {
    if (c) c->AddCanvas().SetReceivesRays(on);
}

}  // namespace quibb

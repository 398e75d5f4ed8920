/*
 * Presents the storage-full dialog through DialogMotion, which moves the panel and also answers
 * whether the dialog is visible. Start wires the cancel button to Hide, while the confirm button's
 * action comes from outside through SetYesClick and does not close the dialog by itself.
 */
#include "core/StorageFullDialog.h"

#include <utility>

#include "core/DialogMotion.h"
#include "core/UiUtils.h"
#include "platform/engine/Button.h"

namespace quibb {

void StorageFullDialog::Start() {
    DialogMotion::ResetDim(background);
    if (cancelBtn) UiUtils::OnClick(*cancelBtn, [this] { Hide(0.31f); });
}

bool StorageFullDialog::IsVisible() const {
    return DialogMotion::IsVisible(canvas);
}

void StorageFullDialog::Show() {
    // Whatever was running, a hide among it, gives way: the dialog stays up.
    DialogMotion::Show(canvas, background, panel);
}

void StorageFullDialog::Hide(float time) {
    DialogMotion::Hide(canvas, background, panel, time, DialogMotion::CanvasHeight(canvas, hiddenHeight));
}

void StorageFullDialog::SetYesClick(std::function<void()> action) {
    if (yesBtn) UiUtils::OnClick(*yesBtn, std::move(action));
}

}  // namespace quibb

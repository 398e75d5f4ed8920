#include "core/StorageFullDialog.h"

#include <utility>

#include "core/BackKey.h"
#include "core/DialogMotion.h"
#include "core/GameShell.h"
#include "core/UiUtils.h"
#include "platform/engine/Button.h"

namespace quibb {

void StorageFullDialog::Start() {
    // The player must retry the save: the key does nothing while it shows.
    if (GameShell* shell = GameShell::current)
        shell->Back().AddOverlay(BackPriority::StorageFullDialog, "storage-full dialog",
                                 [this] { return IsVisible(); });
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

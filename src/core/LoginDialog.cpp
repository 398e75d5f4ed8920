/*
 * Show and Close are opposites on the same nodes, so each kills running tweens before it sets or
 * starts its own.
 */
#include "core/LoginDialog.h"

#include "core/GameShell.h"
#include "core/SceneSteps.h"
#include "core/UiUtils.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Tweens.h"

namespace quibb {

void LoginDialog::Start() {
    if (loginOffline) UiUtils::OnClick(*loginOffline, [this] { Close(); });
}

void LoginDialog::Show() {
    if (c) {
        Tweens::KillTweensOf(*c);
        shell::SetCanvasEnabled(c, true);
    }
    if (cg) cg->SetAlpha(1);
    if (panel) {
        Tweens::KillTweensOf(*panel);
        panel->SetLocalScale({1, 1, 1});
    }
}

void LoginDialog::Hide() {
    shell::SetCanvasEnabled(c, false);
}

bool LoginDialog::IsShown() const {
    return shell::CanvasEnabled(c);
}

// The UI block stays on afterwards; nothing in this class lifts it.
void LoginDialog::Close() {
    GameShell::SetBlockUI(true);
    if (c) {
        Tweens::KillTweensOf(*c);
        Tweens::Fade(*c, 0, kCloseTime);
    }
    // Hiding hangs on the end of the panel's shrink, so without a panel it happens at once,
    // cutting the fade short.
    if (!panel) return Hide();
    Tweens::KillTweensOf(*panel);
    Tweens::Scale(*panel, 0, kCloseTime).SetEase(Ease::InBack).OnComplete([this] { Hide(); });
}

}  // namespace quibb

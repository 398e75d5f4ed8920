#include "core/LoginDialog.h"

#include "core/GameController.h"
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
        c->AddCanvas().SetEnabled(true);
    }
    if (cg) cg->SetAlpha(1);
    if (panel) {
        Tweens::KillTweensOf(*panel);
        panel->SetLocalScale({1, 1, 1});
    }
}

void LoginDialog::Hide() {
    if (c) c->AddCanvas().SetEnabled(false);
}

bool LoginDialog::IsShown() const {
    return c && c->GetCanvas() && c->GetCanvas()->Enabled();
}

void LoginDialog::Close() {
    GameController::SetBlockUI(true);
    if (c) {
        Tweens::KillTweensOf(*c);
        Tweens::Fade(*c, 0, kCloseTime);
    }
    if (!panel) return Hide();
    Tweens::KillTweensOf(*panel);
    Tweens::Scale(*panel, 0, kCloseTime).SetEase(Ease::InBack).OnComplete([this] { Hide(); });
}

}  // namespace quibb
